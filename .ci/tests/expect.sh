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

# The other judges of lib.sh, each in a shell of its own: fault_in with an
# edit that changes nothing, and one that does; missing under CI=true and
# alone. Each is read from what it prints and whether it marks a failure.
judged() { # what must be printed, the failure it must mark (0 or 1), then the code
  local said
  said=$(bash -c '. "$1/.ci/tests/lib.sh"; eval "$2"; echo "failed=$failed"' judged "$top" "$3")
  if ! grep -qF -- "$1" <<<"$said" || ! grep -qx "failed=$2" <<<"$said"; then
    echo "$said"
    return 1
  fi
}
echo line >"$work/edited"
expect pass "fault_in, an edit that changes nothing" judged "FAILED: the fault did not go in" 1 \
  "fault_in 's/no such text//' '$work/edited'"
expect pass "fault_in, an edit that goes in" judged "failed=0" 0 "fault_in 's/line/other line/' '$work/edited'"
expect pass "missing, in CI" judged "FAILED: no input, which a job makes" 1 "CI=true missing 'no input' 'a job'"
expect pass "missing, alone" judged "SKIP: no input (made by a job)" 0 "CI= missing 'no input' 'a job'"

finish
