#!/usr/bin/env bash
# Rows for .ci/checks/shell-scripts-are-clean.
#
#   .ci/tests/shell-scripts-are-clean.sh   (or .ci/test-checks shell-scripts-are-clean)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Shell scripts: a clean tree, then a variable misspelt (set, never read)
# in a script found by its first line, a sourced file with no shell named,
# a finding of the lowest severity (style: legacy backticks), and a tree
# with no script at all.
scripts() { # folder, then each file's name and its text
  local folder=$1
  shift
  mkdir -p "$folder"
  git_in "$folder" init -q
  while (($#)); do
    printf '%s\n' "$2" >"$folder/$1"
    shift 2
  done
}
# shellcheck disable=SC2016 # the scripts' own text, expanded by them
clean='#!/usr/bin/env bash
failed=0
echo "$failed"'
scripts "$work/clean-scripts" check "$clean" notes.txt 'no script'
expect pass "shell-scripts-are-clean, clean scripts" "$checks/shell-scripts-are-clean" "$work/clean-scripts"
scripts "$work/misspelt" check "${clean/failed=0/$'failed=0\nfaild=1'}"
expect fail="SC2034" "shell-scripts-are-clean, a misspelt variable" "$checks/shell-scripts-are-clean" "$work/misspelt"
# shellcheck disable=SC2016 # the script's own text
scripts "$work/unnamed-shell" lib.sh 'step() { echo "$1"; }'
expect fail="SC2148" "shell-scripts-are-clean, a sourced file with no shell named" "$checks/shell-scripts-are-clean" "$work/unnamed-shell"
# shellcheck disable=SC2016 # the script's own text
scripts "$work/backticks" check '#!/bin/sh
now=`date`
echo "$now"'
expect fail="SC2006" "shell-scripts-are-clean, a finding of style" "$checks/shell-scripts-are-clean" "$work/backticks"
scripts "$work/no-scripts" notes.txt 'no script'
expect fail="no shell script found" "shell-scripts-are-clean, a tree with no script" "$checks/shell-scripts-are-clean" "$work/no-scripts"

finish
