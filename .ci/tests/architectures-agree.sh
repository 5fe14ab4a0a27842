#!/usr/bin/env bash
# Rows for .ci/checks/architectures-agree.
#
#   .ci/tests/architectures-agree.sh   (or .ci/test-checks architectures-agree)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# This tree's lists, then a copy of them with one fault each: a toolchain
# file for a new architecture and nothing else, its compiler left out of
# the packages, and its place left out of README's, BUILDING's and
# HACKING's lists; and a tree with no cross toolchain file at all.
lists() { # folder: a copy of what the check reads
  mkdir -p "$1/.ci" "$1/cmake"
  cp "$top/CMakePresets.json" "$top/README.md" "$top/BUILDING.md" "$top/HACKING.md" "$1/"
  cp "$top/.ci/packages" "$1/.ci/"
  cp -r "$top/cmake/toolchains" "$1/cmake/"
}
lists "$work/lists"
expect pass "architectures-agree, this tree" "$checks/architectures-agree" "$work/lists"
lists "$work/new-architecture"
# shellcheck disable=SC2016 # CMake's variable, in the file
printf 'set(CMAKE_SYSTEM_PROCESSOR sparc64)\nset(rectangle_triplet sparc64-linux-gnu)\nset(rectangle_qemu sparc64)\ninclude(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)\n' \
  >"$work/new-architecture/cmake/toolchains/cross-sparc64.cmake"
expect fail="sparc64 (cmake/toolchains/cross-sparc64.cmake) lacks: a configure preset; a build preset; a test preset; a workflow preset; g++-sparc64-linux-gnu" \
  "architectures-agree, a toolchain file with nothing else" "$checks/architectures-agree" "$work/new-architecture"
while IFS=$'\t' read -r what file script says; do
  lists "$work/$what"
  fault_in "$script" "$work/$what/$file"
  expect fail="s390x (cmake/toolchains/cross-s390x.cmake) lacks: $says" "architectures-agree, $what" \
    "$checks/architectures-agree" "$work/$what"
done <<'FAULTS'
no compiler in the packages	.ci/packages	s/ g++-s390x-linux-gnu / /	g++-s390x-linux-gnu in .ci/packages' cross group
no place in README	README.md	/^| amd64/s/, s390x//	its place in README's platforms
no place in BUILDING	BUILDING.md	/--preset cross-arm64  *# or /s/, s390x//	its place in BUILDING's cross presets
no place in HACKING	HACKING.md	s/ riscv64 or s390x, under qemu-user/ riscv64, under qemu-user/	its place in HACKING's cross gates
FAULTS
lists "$work/no-cross"
rm "$work/no-cross/cmake/toolchains"/cross-*.cmake
expect fail="no cross toolchain file found" "architectures-agree, no cross toolchain file" \
  "$checks/architectures-agree" "$work/no-cross"

finish
