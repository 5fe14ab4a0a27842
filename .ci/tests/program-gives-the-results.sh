#!/usr/bin/env bash
# Rows for .ci/checks/program-gives-the-results.
#
#   .ci/tests/program-gives-the-results.sh   (or .ci/test-checks program-gives-the-results)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Fed 3 4: a program that writes the results, one that writes others and
# one that ends in failure.
writes() { # the area and the perimeter, then the status: a program that ends so
  printf '#!/bin/sh\ncat >/dev/null\nprintf "The area of the rectangle is %s\\nThe perimeter of the rectangle is %s\\n"\nexit %s\n' \
    "$1" "$2" "$3"
}
writes 12.000000 14.000000 0 >"$work/right"
writes 12.000000 14.000001 0 >"$work/wrong"
writes 12.000000 14.000000 1 >"$work/failing"
expect pass "program-gives-the-results, the results" "$checks/program-gives-the-results" sh "$work/right"
expect fail="unexpected output" "program-gives-the-results, other results" \
  "$checks/program-gives-the-results" sh "$work/wrong"
expect fail="exit status 1" "program-gives-the-results, a program that fails" \
  "$checks/program-gives-the-results" sh "$work/failing"

finish
