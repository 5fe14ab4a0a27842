#!/usr/bin/env bash
# Rows for .ci/checks/builds-without-tests-pass.
#
#   .ci/tests/builds-without-tests-pass.sh   (or .ci/test-checks builds-without-tests-pass)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The WebAssembly and Windows programs without the tests, from this tree
# and from one that looks for fast_float, which the number reader needs,
# only when the tests are built.
source_tarball "$work/this-tree" NEWS ''
expect pass "builds-without-tests-pass, this tree" "$checks/builds-without-tests-pass" "$work/this-tree/rectangle-9.9"
source_tarball "$work/reader-for-tests" CMakeLists.txt 's/^include(cmake\/fast_float.cmake)$/if(BUILD_TESTING)\ninclude(cmake\/fast_float.cmake)\nendif()/'
expect fail="the wasi program does not build without its tests" \
  "builds-without-tests-pass, fast_float looked for only with the tests" \
  "$checks/builds-without-tests-pass" "$work/reader-for-tests/rectangle-9.9"
source_tarball "$work/windows-reader-for-tests" CMakeLists.txt \
  's/^include(cmake\/fast_float.cmake)$/if(BUILD_TESTING OR NOT WIN32)\ninclude(cmake\/fast_float.cmake)\nendif()/'
expect fail="the cross-windows program does not build without its tests" \
  "builds-without-tests-pass, fast_float looked for only with the tests on Windows" \
  "$checks/builds-without-tests-pass" "$work/windows-reader-for-tests/rectangle-9.9"

finish
