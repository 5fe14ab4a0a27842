# The CI's jobs and what each waits for, run by .ci/run with GNU make: as
# many at once as it has slots (-j), each by lib/job, which keeps its
# output in a log of its own and shows it whole when the job ends
# (--output-sync keeps two jobs' lines apart). A job that fails stops make
# from starting another; those already running finish.
#
#   make -f .ci/jobs.mk -j SLOTS --output-sync=target WORK=DIR [all | JOB...]
#   make -f .ci/jobs.mk list      # the jobs' names
#
# WORK holds the logs (WORK/logs) and the release tarball (WORK/tarball).
# Every job runs a script of .ci/ that also runs alone, as its opening
# comment says.
SHELL := /bin/bash
job = .ci/lib/job $(WORK)/logs $@
gates := $(shell .ci/gates --list)
# The jobs in a browser or a screen reader run at the usual priority, every
# other at a lower one, so that the builds beside them take what they leave:
# a screen reader starved of the processor misses what the page says.
nice := nice -n 10
# One Orca at a time for this user, in this run or another on the machine:
# a second Orca of the same user does not start.
orca_lock := flock $(or $(TMPDIR),/tmp)/rectangle-orca-$(shell id -u).lock

# The longest chains first: the Debian package waits for the release's
# tarball; the page's second screen reader, for the web gate's page; the
# Windows zip's checks and the test of the checks, for the gates whose
# builds they look at.
jobs := tarball debian fresh-bookworm fresh-trixie $(addprefix gate-,$(gates)) windows-zip \
        test-checks screen-reader
all: $(jobs)
list:
	@echo $(jobs)
.PHONY: all list $(jobs)

tarball:
	$(nice) $(job) .ci/tarball $(WORK)/tarball
debian: tarball
	$(nice) $(job) bash -c '.ci/debian "$$(ls $(WORK)/tarball/rectangle-*.tar.gz)"'
fresh-bookworm fresh-trixie: fresh-%:
	$(nice) $(job) .ci/fresh-machine $*
$(addprefix gate-,$(filter-out web,$(gates))): gate-%:
	$(nice) $(job) .ci/gates $*
gate-web:
	$(orca_lock) $(job) .ci/gates web
gate-hardened-program: gate-hardened
windows-zip: gate-cross-windows
	$(nice) $(job) .ci/windows-zip
test-checks: gate-hardened gate-cross-windows
	$(nice) $(job) .ci/test-checks
screen-reader: gate-web
	$(orca_lock) $(job) .ci/screen-reader trixie
