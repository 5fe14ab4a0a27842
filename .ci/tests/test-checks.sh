#!/usr/bin/env bash
# Rows for .ci/test-checks, the driver, in a tree of stub checks and stub
# files of rows: a check without its file of rows, a file that fails, and
# files that pass and skip, which it must count apart.
#
#   .ci/tests/test-checks.sh   (or .ci/test-checks test-checks)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

driver_tree() { # folder, then NAME=STATUS for each check and its file of rows
  mkdir -p "$1/.ci/checks" "$1/.ci/tests"
  cp "$top/.ci/test-checks" "$1/.ci/"
  local pair
  for pair in "${@:2}"; do
    printf '#!/bin/sh\n' >"$1/.ci/checks/${pair%=*}"
    [[ ${pair#*=} == none ]] || printf 'echo "rows of %s"\nexit %s\n' "${pair%=*}" "${pair#*=}" \
      >"$1/.ci/tests/${pair%=*}.sh"
  done
}
driver_tree "$work/counted" good=0 skipping=77
expect pass="files of rows: 1 passed, 0 failed, 1 skipped" "test-checks, a pass and a skip counted apart" \
  "$work/counted/.ci/test-checks"
driver_tree "$work/failing" good=0 bad=1
expect fail="files of rows: 1 passed, 1 failed, 0 skipped" "test-checks, a file of rows that fails" \
  "$work/failing/.ci/test-checks"
driver_tree "$work/rowless" good=0 lonely=none
expect fail="FAILED: .ci/checks/lonely has no rows" "test-checks, a check without its file of rows" \
  "$work/rowless/.ci/test-checks"
expect fail="no file of rows matches nothing-like-it" "test-checks, a pattern that matches no file" \
  "$work/counted/.ci/test-checks" --run nothing-like-it

finish
