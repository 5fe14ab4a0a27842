# shellcheck shell=bash
# Sourced by the CI's scripts. step COMMAND...: runs COMMAND between a line
# that names it and one that gives its time; a failure stops the script.
step() {
  echo
  echo "== $*"
  local start=$SECONDS
  "$@"
  echo "== done in $((SECONDS - start)) s: $*"
}
