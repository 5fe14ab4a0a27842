#!/usr/bin/env bash
# The rows' own judge, lib.sh's expect, tried on rows whose verdict is known.
#
#   .ci/tests/expect.sh   (or .ci/test-checks expect)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# expect itself: a command that fails saying other words than the row's, one
# that passes where it should fail, and one that fails saying the row's
# words. Its verdict is read from what it prints.
verdict() { # the verdict expect must print (ok or FAILED), then expect's arguments
  local must=$1 said
  shift
  wanted "$2" || return 0
  rows=$((rows + 1))
  said=$(RUN='' expect "$@")
  if [[ $said == "$must: "* ]]; then
    echo "ok: $2: expect says $must"
  else
    echo "FAILED: $2: expect says otherwise than $must:"
    printf '%s\n' "$said" | sed 's/^/  /'
    failed=1
  fi
}
verdict FAILED fail="the words of its fault" "expect, a check that fails for another reason" \
  sh -c 'echo "another reason"; exit 1'
verdict FAILED fail "expect, a check that passes on its fault" true
verdict ok fail="the words of its fault" "expect, a check that fails saying why" \
  sh -c 'echo "the words of its fault"; exit 1'

finish
