#!/usr/bin/env bash
# Rows for .ci/checks/tarball-is-sound.
#
#   .ci/tests/tarball-is-sound.sh   (or .ci/test-checks tarball-is-sound)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Tarballs: a good one, one with debian/, one whose checksum is another's.
tarball "$work/good" rectangle-9.9 NEWS CMakeLists.txt
expect pass "tarball-is-sound, a good tarball" "$checks/tarball-is-sound" "$work/good/rectangle-9.9.tar.gz"
tarball "$work/with-debian" rectangle-9.9 NEWS debian/control
expect fail "tarball-is-sound, debian/ in the tarball" "$checks/tarball-is-sound" "$work/with-debian/rectangle-9.9.tar.gz"
cp "$work/good/rectangle-9.9.tar.gz.sha256" "$work/with-debian/"
expect fail "tarball-is-sound, a checksum that does not check" \
  "$checks/tarball-is-sound" "$work/with-debian/rectangle-9.9.tar.gz"
group_writable=1 tarball "$work/group-writable" rectangle-9.9 NEWS CMakeLists.txt
expect fail="modes are not 0644 or 0755" "tarball-is-sound, group-writable entries" \
  "$checks/tarball-is-sound" "$work/group-writable/rectangle-9.9.tar.gz"
mkdir -p "$work/two-folders/rectangle-9.9" "$work/two-folders/other"
cp "$top/NEWS" "$work/two-folders/rectangle-9.9/"
cp "$top/NEWS" "$work/two-folders/other/"
tar -C "$work/two-folders" -czf "$work/two-folders/rectangle-9.9.tar.gz" rectangle-9.9 other
(cd "$work/two-folders" && sha256sum rectangle-9.9.tar.gz >rectangle-9.9.tar.gz.sha256)
expect fail="entries outside rectangle-9.9/" "tarball-is-sound, entries outside its folder" \
  "$checks/tarball-is-sound" "$work/two-folders/rectangle-9.9.tar.gz"
# An entry that begins with the folder's name and leaves it by `..`.
mkdir -p "$work/dot-dot/rectangle-9.9" "$work/dot-dot/other"
cp "$top/NEWS" "$work/dot-dot/rectangle-9.9/"
cp "$top/NEWS" "$work/dot-dot/other/"
(cd "$work/dot-dot/rectangle-9.9" && tar -czf ../rectangle-9.9.tar.gz --transform 's|^\./||' \
  --transform 's|^other|rectangle-9.9/../other|' -C .. rectangle-9.9/NEWS other/NEWS)
(cd "$work/dot-dot" && sha256sum rectangle-9.9.tar.gz >rectangle-9.9.tar.gz.sha256)
expect fail="entries with .. in their path" "tarball-is-sound, an entry that leaves its folder by .." \
  "$checks/tarball-is-sound" "$work/dot-dot/rectangle-9.9.tar.gz"

finish
