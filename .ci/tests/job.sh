#!/usr/bin/env bash
# Rows for the helper .ci/lib/job, which runs each CI job.
#
#   .ci/tests/job.sh   (or .ci/test-checks job)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# A CI job: one that passes and one that fails, each with its log kept
# and shown, and its result written.
expect pass="==== job good: passed" "job, a command that passes" \
  "$lib/job" "$work/jobs" good sh -c 'echo "what it said"'
expect pass "job, the passing one's result" grep -qP '^good\tpassed\t[0-9]+$' "$work/jobs/good.result"
expect fail="==== job bad FAILED (exit status 3)" "job, a command that fails" \
  "$lib/job" "$work/jobs" bad sh -c 'echo "why it failed"; exit 3'
expect pass "job, the failing one's result" grep -qP '^bad\tfailed\t[0-9]+$' "$work/jobs/bad.result"
expect pass "job, the failing one's log" grep -qx "why it failed" "$work/jobs/bad.log"
# What a job shows: its whole log after its result line, and for a failed
# one its log's end again after the line that names it; a command's
# standard error goes into its log too.
shown() { # the job's name, then what its output's lines must be after its result line
  local said
  # shellcheck disable=SC2016 # the inner shell's own text
  said=$("$lib/job" "$work/shown" "$1" sh -c 'echo "what it said"; echo "what it said on error" >&2; exit "$0"' "$2") || true
  [[ $(sed 1d <<<"$said") == "$3" ]] || { printf 'it showed:\n%s\n' "$said"; return 1; }
}
expect pass "job, a passing job's log shown after its result" \
  shown shown-good 0 $'what it said\nwhat it said on error'
expect pass "job, a failed job's log shown, and its end again after the line naming it" \
  shown shown-bad 4 $'what it said\nwhat it said on error\n==== job shown-bad FAILED (exit status 4); the end of its log:\nwhat it said\nwhat it said on error'
expect pass "job, standard error kept in the log" grep -qx "what it said on error" "$work/shown/shown-good.log"

finish
