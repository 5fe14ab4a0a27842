#!/usr/bin/env bash
# Rows for .ci/checks/windows-zip-is-sound.
#
#   .ci/tests/windows-zip-is-sound.sh   (or .ci/test-checks windows-zip-is-sound)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The Windows zip without its manual.
zips=("$top/build/cross-windows/rectangle-$(cmake -P "$top/cmake/tree_version.cmake")-windows-x64.zip")
if [[ -f ${zips[0]} ]]; then
  expect pass "windows-zip-is-sound, the zip" "$checks/windows-zip-is-sound" "${zips[0]}"
  cp "${zips[0]}" "$work/no-manual.zip"
  zip -q -d "$work/no-manual.zip" '*/rectangle.txt'
  expect fail "windows-zip-is-sound, the zip without its manual" "$checks/windows-zip-is-sound" "$work/no-manual.zip"
  # The zip with one entry changed by COMMAND (given the entry's file last),
  # dated as before, or DATE when one is given.
  zip_with() { # the copy's name, the entry, DATE or '', then COMMAND...
    local copy=$work/zips/$1 entry=$2 date=$3 file
    shift 3
    mkdir -p "$copy"
    cp "${zips[0]}" "$copy.zip"
    unzip -q -d "$copy" "$copy.zip" "*/$entry"
    file=$(echo "$copy"/*/"$entry")
    touch -r "$file" "$copy.time"
    "$@" "$file"
    if [[ -n $date ]]; then touch -d "$date" "$file"; else touch -r "$copy.time" "$file"; fi
    (cd "$copy" && zip -q "$copy.zip" ./*/"$entry")
  }
  # Each fault: a name, the entry, sed's script for it, what the check must say.
  while IFS='|' read -r name entry script says; do
    zip_with "$name" "$entry" '' sed -i "$script"
    expect fail="$says" "windows-zip-is-sound, a zip whose $entry has $name" \
      "$checks/windows-zip-is-sound" "$work/zips/$name.zip"
  done <<'FAULTS'
LF line ends|README.txt|s/\r$//|README.txt has a line not ending in CR LF
a word broken at a line's end|rectangle.txt|1s/\r$/ exam-\r/|rectangle.txt breaks words
a justified line|rectangle.txt|1s/^/one,  two /|rectangle.txt is justified
a line of 80 characters|rectangle.txt|1s/^.*\r$/1234567890123456789012345678901234567890123456789012345678901234567890123456789X\r/|rectangle.txt has lines over 79 characters
a Unix word|rectangle.txt|1s/^/a terminal /|rectangle.txt speaks of Unix
a manual page's title|rectangle.txt|1s/^/RECTANGLE(1) /|rectangle.txt keeps a manual page's parts
a manual page's heading|rectangle.txt|1s/^/NAME\r\n/|rectangle.txt keeps a manual page's parts
a backslash line break|rectangle.txt|1s/\r$/ \\\r/|rectangle.txt keeps a manual page's parts
the word blank|README.txt|1s/^/a blank /|README.txt says blank for a space
no word of Unblock|README.txt|s/Unblock/Allow/g|README.txt does not tell: Unblock
FAULTS
  zip_with dated LICENSE.txt 2001-01-01 true
  expect fail="entries dated" "windows-zip-is-sound, a zip with an entry of another date" \
    "$checks/windows-zip-is-sound" "$work/zips/dated.zip"
  printf 'int main(void) { return 0; }\n' >"$work/debugging.c"
  x86_64-w64-mingw32-gcc -g -o "$work/debugging.exe" "$work/debugging.c"
  zip_with debugging rectangle.exe '' cp "$work/debugging.exe"
  expect fail="debugging sections left" "windows-zip-is-sound, a program with its debugging sections" \
    "$checks/windows-zip-is-sound" "$work/zips/debugging.zip"
  x86_64-w64-mingw32-gcc -s -o "$work/unversioned.exe" "$work/debugging.c"
  zip_with unversioned rectangle.exe '' cp "$work/unversioned.exe"
  expect fail="the program's FileVersion is , not the zip's version" \
    "windows-zip-is-sound, a program without the zip's version" "$checks/windows-zip-is-sound" "$work/zips/unversioned.zip"
else
  missing "no Windows zip" "gate-cross-windows (.ci/gates cross-windows)"
fi

finish
