#!/usr/bin/env bash
# Rows for .ci/checks/tree-lists-unit-tests.
#
#   .ci/tests/tree-lists-unit-tests.sh   (or .ci/test-checks tree-lists-unit-tests)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# A gate's build tree with the unit tests, one with the skipped test that
# says why they are not built, and one with neither.
ctest_tree() { # folder, then the tests' names
  mkdir -p "$1"
  local name
  for name in "${@:2}"; do
    printf 'add_test(%s "true")\n' "$name"
  done >"$1/CTestTestfile.cmake"
}
ctest_tree "$work/unit-tests" ScanDoubleBoundaries.Rounds EndToEnd.Dialogue
expect pass "tree-lists-unit-tests, a tree with the unit tests" "$checks/tree-lists-unit-tests" "$work/unit-tests"
ctest_tree "$work/unit-tests-skipped" unit_tests_not_built EndToEnd.Dialogue
expect pass "tree-lists-unit-tests, a tree that says why they are not built" \
  "$checks/tree-lists-unit-tests" "$work/unit-tests-skipped"
ctest_tree "$work/no-unit-tests" EndToEnd.Dialogue
expect fail="lists no unit test" "tree-lists-unit-tests, a tree without them" "$checks/tree-lists-unit-tests" "$work/no-unit-tests"

finish
