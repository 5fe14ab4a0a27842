#!/usr/bin/env bash
# Rows for .ci/jobs.mk, as make plans it.
#
#   .ci/tests/jobs-mk.sh   (or .ci/test-checks jobs-mk)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The jobs of .ci/jobs.mk as make plans them (make -n, never run): every
# job with a recipe is in its list, and each waits for what it needs, as
# HACKING's table of jobs says; the screen readers take the Orca lock.
jobs_mk=(make -f "$top/.ci/jobs.mk" -C "$top" --no-print-directory WORK=/work-of-the-test)
listed=" $("${jobs_mk[@]}" list) "
every_job_listed() {
  local target missing=''
  for target in $("${jobs_mk[@]}" -pRrq list 2>/dev/null |
    awk '/^[a-z][a-z0-9-]*:/ { target = $1; sub(/:$/, "", target) } /^\t.*\$\(job\)/ { print target }' | sort -u); do
    [[ $listed == *" $target "* ]] || missing+=" $target"
  done
  [[ -z $missing ]] || { echo "jobs with a recipe that the list leaves out:$missing"; return 1; }
}
expect pass "jobs.mk, every job with a recipe in its list" every_job_listed
planned_before() { # the job, then what must be planned before it
  local plan
  plan=$("${jobs_mk[@]}" -n "$1" | grep -o '\.ci/lib/job /work-of-the-test/logs [^ ]*' | awk '{ print $3 }')
  local needed
  for needed in "${@:2}"; do
    grep -qx -- "$needed" <<<"$plan" || { printf 'make plans %s without %s:\n%s\n' "$1" "$needed" "$plan"; return 1; }
  done
  [[ $(tail -n 1 <<<"$plan") == "$1" ]] || { printf '%s is not planned last:\n%s\n' "$1" "$plan"; return 1; }
}
while read -r job needs; do
  # shellcheck disable=SC2086 # the jobs it needs, one word each
  expect pass "jobs.mk, $job waits for $needs" planned_before "$job" $needs
done <<'NEEDS'
debian tarball
gate-hardened-program gate-hardened
windows-zip gate-cross-windows
test-checks gate-hardened gate-cross-windows
screen-reader gate-web
NEEDS
orca_locked() { # the job
  "${jobs_mk[@]}" -n "$1" | grep -q "^flock .*/rectangle-orca-[0-9]*\.lock .ci/lib/job " ||
    { echo "$1 runs without the Orca lock"; return 1; }
}
expect pass "jobs.mk, gate-web takes the Orca lock" orca_locked gate-web
expect pass "jobs.mk, screen-reader takes the Orca lock" orca_locked screen-reader

finish
