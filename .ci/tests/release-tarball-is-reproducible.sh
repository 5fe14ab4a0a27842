#!/usr/bin/env bash
# Rows for .ci/checks/release-tarball-is-reproducible.
#
#   .ci/tests/release-tarball-is-reproducible.sh   (or .ci/test-checks release-tarball-is-reproducible)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The release tarball made from a tree whose dist honours the maker's git
# settings: the second, hostile, maker's tarball differs.
with_this_ci "$work/honouring"
fault_in 's/ -c core.autocrlf=false -c core.eol=lf -c tar.umask=0022//; s/ *-c core.attributesFile=\/dev\/null//' \
  "$work/honouring/cmake/dist_script.cmake"
grep -qE ' -c (core\.autocrlf|core\.eol|tar\.umask|core\.attributesFile)=' "$work/honouring/cmake/dist_script.cmake" &&
  { echo "FAILED: the fault did not go in whole: dist still sets one of the four settings"; failed=1; }
git_in "$work/honouring" commit -q -am "dist as the maker's git settings say"
expect fail="two clones made different tarballs" "release-tarball-is-reproducible, a dist that honours the maker's settings" \
  "$work/honouring/.ci/checks/release-tarball-is-reproducible" "$work/honouring-out"
# A dist that names a snapshot as the release, and a clone whose tag of the
# release's version is on another commit.
with_this_ci "$work/named-as-release"
# shellcheck disable=SC2016 # CMake's variables, in the tree
fault_in 's/^        set(version ${release}+${commits}.g${commit})$/        set(version ${release})/' \
  "$work/named-as-release/cmake/tree_version.cmake"
git_in "$work/named-as-release" commit -q -am "every commit says it is the release"
expect fail="HEAD is rectangle-" "release-tarball-is-reproducible, a snapshot named as the release" \
  "$work/named-as-release/.ci/checks/release-tarball-is-reproducible" "$work/named-as-release-out"
# A release 9.9.1 whose commit has a fault in FILE (sed's SCRIPT), mended
# in the next commit, which marks NEWS unreleased again: the release's
# commit, checked out, must show the fault.
release_with_fault() { # clone, the file, sed's script, what the release's commit does
  with_this_ci "$1"
  fault_in "$3" "$1/$2"
  fault_in 's/^  VERSION [0-9.]*$/  VERSION 9.9.1/' "$1/CMakeLists.txt"
  fault_in '0,/^\* Noteworthy changes in release .*/s//* Noteworthy changes in release 9.9.1 (2027-01-01) [stable]/' "$1/NEWS"
  git_in "$1" commit -q -am "Release 9.9.1, $4"
  git_in "$1" checkout -q HEAD~1 -- "$2"
  fault_in '0,/^\* Noteworthy changes in release /s//* Noteworthy changes in release ?.? (????-??-??) [?]\n\n&/' "$1/NEWS"
  git_in "$1" commit -q -am "$2 mended"
}
# Its dist names the release's tarball as a snapshot's.
release_with_fault "$work/release-as-snapshot" cmake/tree_version.cmake \
  's/^      if(NOT commits EQUAL 0)$/      if(NOT commits EQUAL -1)/' "its dist naming it as a snapshot"
expect fail="expected rectangle-9.9.1.tar.gz" "release-tarball-is-reproducible, the release's commit named as a snapshot" \
  "$work/release-as-snapshot/.ci/checks/release-tarball-is-reproducible" "$work/release-as-snapshot-out"
# Its program says a snapshot's version.
# shellcheck disable=SC2016 # CMake's variables, in the tree
release_with_fault "$work/release-says-snapshot" cmake/version.cmake \
  's/^if(RECTANGLE_VERSION_WHY)$/if(RECTANGLE_VERSION_COMMITS EQUAL 0)\n  set(RECTANGLE_VERSION ${PROJECT_VERSION}+0.g0000000)\nendif()\n&/' \
  "its program saying a snapshot's version"
expect fail="the release's program says another version" \
  "release-tarball-is-reproducible, the release's program says a snapshot's version" \
  "$work/release-says-snapshot/.ci/checks/release-tarball-is-reproducible" "$work/release-says-snapshot-out"
# A tarball that does not carry its version: built from it, the snapshot
# says the release.
with_this_ci "$work/unversioned"
fault_in 's/ *"--add-virtual-file=[^"]*"//' "$work/unversioned/cmake/dist_script.cmake"
git_in "$work/unversioned" commit -q -am "the tarball without its version"
expect fail="from both" "release-tarball-is-reproducible, a tarball that does not carry its version" \
  "$work/unversioned/.ci/checks/release-tarball-is-reproducible" "$work/unversioned-out"
with_this_ci "$work/tagged-elsewhere"
git_in "$work/tagged-elsewhere" commit -q --allow-empty -m "later"
git_in "$work/tagged-elsewhere" tag "v$version"
expect fail="is not the commit that wrote the release's heading" \
  "release-tarball-is-reproducible, the release's tag on another commit" \
  "$work/tagged-elsewhere/.ci/checks/release-tarball-is-reproducible" "$work/tagged-elsewhere-out"

finish
