#!/usr/bin/env bash
# Rows for .ci/gates' own conditions: a gate that needs Zig, where there is
# none, skips saying so when run alone and fails under CI=true, where the
# packages have installed it.
#
#   .ci/tests/gates.sh   (or .ci/test-checks gates)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# No Zig: none on the PATH (a PATH of the system's own folders) and none
# where the packages unpack it (an empty folder).
mkdir "$work/no-opt"
no_zig=(env PATH=/usr/sbin:/usr/bin:/sbin:/bin RECTANGLE_OPT="$work/no-opt")
for gate in cross-macos-arm64 musl-zig; do
  expect pass="== gate $gate skipped: no Zig 0.11 here" "gates, $gate without Zig, alone" \
    "${no_zig[@]}" CI= "$top/.ci/gates" "$gate"
  expect fail="== gate $gate FAILED: no Zig 0.11" "gates, $gate without Zig, in CI" \
    "${no_zig[@]}" CI=true "$top/.ci/gates" "$gate"
done

finish
