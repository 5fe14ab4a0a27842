#!/usr/bin/env bash
# Rows for .ci/checks/versions-agree.
#
#   .ci/tests/versions-agree.sh   (or .ci/test-checks versions-agree)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Versions: the tree's own files, then a manual of another version or date.
versions() { # folder, then sed's script for the manual
  mkdir -p "$1/man" "$1/debian"
  cp "$top/CMakeLists.txt" "$top/NEWS" "$1/"
  cp "$top/debian/changelog" "$1/debian/"
  sed "$2" "$top/man/rectangle.1" >"$1/man/rectangle.1"
}
versions "$work/versions" ''
expect pass "versions-agree, the tree's versions" "$checks/versions-agree" "$work/versions"
versions "$work/other-version" '1s/"rectangle [0-9.]*"/"rectangle 0.0.1"/'
expect fail="the versions differ" "versions-agree, a manual of another version" "$checks/versions-agree" "$work/other-version"
versions "$work/other-date" '1s/^\(\.TH [^ ]* [0-9]\) [0-9-]*/\1 1999-01-01/'
expect fail="the manual's date is not the release's" "versions-agree, a manual of another date" "$checks/versions-agree" "$work/other-date"
versions "$work/other-changelog" ''
fault_in '1s/([^)]*)/(0.0.1-1)/' "$work/other-changelog/debian/changelog"
expect fail="debian/changelog is not" "versions-agree, a changelog of another version" "$checks/versions-agree" "$work/other-changelog"
# Programs that say the tree's version, and another.
saying "$work/says-this" "$version"
expect pass "versions-agree, a program of the tree's version" \
  "$checks/versions-agree" "$work/versions" "$work/says-this"
saying "$work/says-other" 0.0.1
expect fail="the program says another version" "versions-agree, a program of another version" \
  "$checks/versions-agree" "$work/versions" "$work/says-other"


# A program of a clone one commit after the release's, which must say the
# snapshot's version, not the release's.
git clone -q "$top" "$work/snapshot-clone"
git_in "$work/snapshot-clone" commit -q --allow-empty -m later
saying "$work/says-the-snapshot" "$(cd "$work/snapshot-clone" && cmake -P cmake/tree_version.cmake)"
expect pass "versions-agree, a snapshot's program in its clone" \
  "$checks/versions-agree" "$work/snapshot-clone" "$work/says-the-snapshot"
expect fail="the program says another version" "versions-agree, a snapshot's program that says the release" \
  "$checks/versions-agree" "$work/snapshot-clone" "$work/says-this"
# The release's own commit, whose program must say the release.
git clone -q "$top" "$work/release-clone"
git -C "$work/release-clone" checkout -q \
  "$(git -C "$top" log --format=%H -S"* Noteworthy changes in release $version (" -- NEWS | tail -n 1)"
expect pass "versions-agree, the release's program at the release's commit" \
  "$checks/versions-agree" "$work/release-clone" "$work/says-this"

finish
