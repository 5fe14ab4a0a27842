#!/usr/bin/env bash
# Rows for the helper .ci/lib/with-subids.
#
#   .ci/tests/with-subids.sh   (or .ci/test-checks with-subids)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Subordinate ids: with another user's range first, and a user whose name
# ends in the caller's before the caller's, and with none for the calling
# user, the command finds the caller's range first in each file,
# and afterwards the files are as they were (the second gone again). A
# command that fails still fails.
mkdir "$work/subids"
printf 'alice:100000:65536\nx%s:300000:65536\n%s:200000:65536\n' "$(id -un)" "$(id -un)" >"$work/subids/subuid"
cp "$work/subids/subuid" "$work/subids/subuid.before"
# shellcheck disable=SC2016 # the checker's own text
printf '%s\n' '#!/usr/bin/env bash' 'for file; do' \
  '  [[ $(head -n 1 "$file") == "$(id -un):"* ]] || { echo "$file begins: $(head -n 1 "$file")"; exit 1; }' \
  'done' >"$work/subids/caller-first"
chmod +x "$work/subids/caller-first"
subid_files="$work/subids/subuid $work/subids/subgid"
expect pass "with-subids, another user's range first and none in the other file" \
  env RECTANGLE_SUBID_FILES="$subid_files" "$lib/with-subids" "$work/subids/caller-first" \
  "$work/subids/subuid" "$work/subids/subgid"
expect pass "with-subids, the files as they were afterwards" \
  cmp "$work/subids/subuid" "$work/subids/subuid.before"
expect fail "with-subids, the other file gone again" test -e "$work/subids/subgid"
expect fail "with-subids, a command that fails" env RECTANGLE_SUBID_FILES="$subid_files" "$lib/with-subids" false
# Two at once (two package builds on one machine): afterwards the files are
# still as they were.
env RECTANGLE_SUBID_FILES="$subid_files" "$lib/with-subids" sleep 1 &
sleep 0.5
env RECTANGLE_SUBID_FILES="$subid_files" "$lib/with-subids" sleep 1
wait
expect pass "with-subids, two at once, the files as they were afterwards" \
  cmp "$work/subids/subuid" "$work/subids/subuid.before"

finish
