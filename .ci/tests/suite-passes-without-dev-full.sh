#!/usr/bin/env bash
# Rows for .ci/checks/suite-passes-without-dev-full.
#
#   .ci/tests/suite-passes-without-dev-full.sh   (or .ci/test-checks suite-passes-without-dev-full)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The suite without /dev/full: a tree whose full-disk row skips there, one
# with a failing test beside it, and one whose full-disk row runs all the
# same (the device still there).
full_disk_tree() { # folder, the full-disk row's command, then more tests' lines
  mkdir -p "$1"
  printf 'add_test(output_to_a_full_disk sh -c "%s")\nset_tests_properties(output_to_a_full_disk PROPERTIES SKIP_RETURN_CODE 77)\n' \
    "$2" >"$1/CTestTestfile.cmake"
  printf '%s\n' "${@:3}" >>"$1/CTestTestfile.cmake"
}
full_disk_tree "$work/full-disk-skips" 'test -e /dev/full || exit 77'
expect pass="its 1 rows that write to a full disk skipped" "suite-passes-without-dev-full, a suite whose full-disk row skips" \
  "$checks/suite-passes-without-dev-full" "$work/full-disk-skips"
full_disk_tree "$work/full-disk-failing" 'test -e /dev/full || exit 77' 'add_test(another false)'
expect fail="the suite failed without /dev/full" "suite-passes-without-dev-full, a suite that fails there" \
  "$checks/suite-passes-without-dev-full" "$work/full-disk-failing"
full_disk_tree "$work/full-disk-runs" 'true'
expect fail="no row that writes to a full disk was skipped" "suite-passes-without-dev-full, a full-disk row that runs" \
  "$checks/suite-passes-without-dev-full" "$work/full-disk-runs"

finish
