#!/usr/bin/env bash
# Rows for .ci/run, over stub jobs.
#
#   .ci/tests/run.sh   (or .ci/test-checks run)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The CI's runner: .ci/run over stub jobs (one that passes, one that
# fails, one that waits for the failed one and so never starts), then over
# jobs that all pass: its exit status, its table and its counts.
runner() { # folder, then the stub jobs.mk's lines
  mkdir -p "$1/.ci/lib"
  cp "$top/.ci/run" "$1/.ci/"
  cp "$lib/step.sh" "$lib/job" "$1/.ci/lib/"
  printf '#!/bin/sh\necho "packages: none to install"\n' >"$1/.ci/install-packages"
  chmod +x "$1/.ci/install-packages"
  printf '%s\n' "${@:2}" >"$1/.ci/jobs.mk"
}
# shellcheck disable=SC2016 # make's own text
runner "$work/runner-mixed" 'job = .ci/lib/job $(WORK)/logs $@' 'jobs := good bad after-bad' \
  'all: $(jobs)' 'list:' '	@echo $(jobs)' '.PHONY: all list $(jobs)' \
  'good:' '	$(job) true' 'bad:' '	$(job) false' 'after-bad: bad' '	$(job) true'
table_of() { # folder, then the lines its run's output must hold
  local said status=0
  said=$(RECTANGLE_CI_SLOTS=1 bash "$1/.ci/run" 2>&1) || status=$?
  echo "exit status $status"
  printf '%s\n' "$said" | sed -n '/^job  *result/,$p'
  local line
  for line in "${@:2}"; do
    grep -qxE -- "$line" <<<"$said"$'\n'"exit status $status" || { echo "no line: $line"; return 1; }
  done
}
expect pass "run, a failed job: its exit status, the table and the counts" table_of "$work/runner-mixed" \
  'exit status 2' 'good +passed +[0-9]+' 'bad +failed +[0-9]+' 'after-bad +not started +' \
  'jobs not started: 1' 'jobs: 1 passed, 1 failed'
# shellcheck disable=SC2016 # make's own text
runner "$work/runner-passing" 'job = .ci/lib/job $(WORK)/logs $@' 'jobs := one two' 'all: $(jobs)' \
  'list:' '	@echo $(jobs)' '.PHONY: all list $(jobs)' 'one:' '	$(job) true' 'two:' '	$(job) true'
expect pass "run, every job passing" table_of "$work/runner-passing" \
  'exit status 0' 'jobs not started: 0' 'jobs: 2 passed, 0 failed'

finish
