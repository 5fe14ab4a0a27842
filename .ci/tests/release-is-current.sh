#!/usr/bin/env bash
# Rows for .ci/checks/release-is-current.
#
#   .ci/tests/release-is-current.sh   (or .ci/test-checks release-is-current)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Each path that ships, as the check itself lists them: a file as in this
# tree, or a folder with a file in it.
mapfile -t shipped < <("$checks/release-is-current" --shipped)
# What is in the tree but not in the program, its manual or its page: the
# documents, the tests, the CI, the packaging and the tools' settings. A
# top-level path in neither list fails, so that a path dropped from the
# check's list, or a new one, is seen.
unshipped=(.ci .clang-format .clang-tidy .gitattributes .gitignore BUILDING.md CMakePresets.json
  HACKING.md NEWS README.md bench debian doc tests)
while IFS= read -r path; do
  if [[ " ${shipped[*]} ${unshipped[*]} " != *" $path "* ]]; then
    echo "FAILED: release-is-current: $path is neither shipped nor named as not shipping"
    failed=1
  fi
done < <(git -C "$top" ls-files | cut -d / -f 1 | sort -u)
files=(docs/notes.md)
for path in "${shipped[@]}"; do
  if [[ -f $top/$path ]]; then files+=("$path"); else files+=("$path/file"); fi
done
release() { # folder
  mkdir -p "$1"
  git_in "$1" init -q
  printf '* Noteworthy changes in release 9.9 (2026-01-01) [stable]\n' >"$1/NEWS"
  for file in "${files[@]}"; do
    mkdir -p "$1/$(dirname "$file")"
    echo one >"$1/$file"
  done
  git_in "$1" add -A
  git_in "$1" commit -q -m "Release 9.9"
}
release "$work/history"
echo two >"$work/history/docs/notes.md"
git_in "$work/history" commit -q -am "Docs"
expect pass "release-is-current, a document changed after the release" \
  "$checks/release-is-current" "$work/history"
for file in "${files[@]:1}"; do
  echo two >"$work/history/$file"
  git_in "$work/history" commit -q -am "Change $file"
  expect fail="changed since that release" "release-is-current, $file changed after the release" \
    "$checks/release-is-current" "$work/history"
  git_in "$work/history" revert --no-edit HEAD >/dev/null
done
# A release heading that no commit wrote yet (written in the tree, not
# committed), and a shallow clone, which has no history to compare.
release "$work/uncommitted"
printf '* Noteworthy changes in release 9.10 (2026-02-01) [stable]\n' >"$work/uncommitted/NEWS"
expect fail="no commit has that heading yet" "release-is-current, a heading no commit wrote" \
  "$checks/release-is-current" "$work/uncommitted"
git clone -q --depth 1 "file://$work/history" "$work/shallow"
echo two >"$work/shallow/${files[1]}"
expect pass="not checked" "release-is-current, a shallow clone" "$checks/release-is-current" "$work/shallow"
# A tarball's tree unpacked inside another checkout has no history of its own.
mkdir -p "$work/history/unpacked/rectangle-9.9"
printf '* Noteworthy changes in release 9.9 (2026-01-01) [stable]\n' \
  >"$work/history/unpacked/rectangle-9.9/NEWS"
expect pass "release-is-current, a tarball's tree inside another checkout" \
  "$checks/release-is-current" "$work/history/unpacked/rectangle-9.9"

finish
