#!/usr/bin/env bash
# Rows for debian/rules' own check that the tree is the version its changelog packages.
#
#   .ci/tests/debian-rules.sh   (or .ci/test-checks debian-rules)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# A clone one commit after the release's.
git clone -q "$top" "$work/snapshot-clone"
git_in "$work/snapshot-clone" commit -q --allow-empty -m later
# debian/rules in that clone: its changelog names the release, so it
# refuses to package the snapshot and names the route that does; given a
# changelog entry of the snapshot's version, it goes on.
cp "$top/debian/rules" "$work/snapshot-clone/debian/"
expect fail="a snapshot's package is made from its tarball by .ci/lib/source-package" \
  "debian/rules, a snapshot's clone with the release's changelog" \
  make -s -C "$work/snapshot-clone" -f debian/rules tree-version-is-the-changelogs
fault_in "1s/([^)]*)/($(cd "$work/snapshot-clone" && cmake -P cmake/tree_version.cmake)-1)/" \
  "$work/snapshot-clone/debian/changelog"
expect pass "debian/rules, a snapshot's clone with its own changelog entry" \
  make -s -C "$work/snapshot-clone" -f debian/rules tree-version-is-the-changelogs

finish
