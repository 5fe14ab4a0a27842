#!/usr/bin/env bash
# Rows for the helper .ci/lib/newcomer-steps, whose script the fresh machines follow.
#
#   .ci/tests/newcomer-steps.sh   (or .ci/test-checks newcomer-steps)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The newcomer's script from this tree's documents: after BUILDING's
# Installing, the program is run from the PATH; README's line that runs
# the program is fed `3 4`; the web workflow's line is run in part. Then
# from documents that lack a section.
section_script() { # steps folder, the section's title: its script's name
  grep -lF "\"$2\"" "$1"/[0-9]*.sh
}
follows_installing() { # steps folder
  local script
  script=$(basename "$(section_script "$1" "BUILDING.md, Installing")")
  # shellcheck disable=SC2016 # the generated line, as it stands
  grep -A 1 -xF "(. \"\$steps/$script\")" "$1/follow" | tail -n 1 |
    grep -qF '"$steps/program-gives-the-results" rectangle'
}
"$lib/newcomer-steps" "$top" bookworm "$work/steps"
expect pass "newcomer-steps, the program from the PATH after Installing" follows_installing "$work/steps"
expect pass "newcomer-steps, README's program fed 3 4" \
  grep -qF 'program-gives-the-results" bash -c' "$(section_script "$work/steps" "README.md, Build and run")"
expect pass "newcomer-steps, BUILDING's WebAssembly program fed 3 4" \
  grep -qE 'program-gives-the-results" bash -c .*rectangle\.wasm.$' \
  "$(section_script "$work/steps" "BUILDING.md, WebAssembly and the web page")"
expect pass "newcomer-steps, the web workflow run in part" \
  grep -qxF 'cmake --preset web && cmake --build --preset web' \
  "$(section_script "$work/steps" "BUILDING.md, WebAssembly and the web page")"
mkdir "$work/no-installing"
cp "$top/README.md" "$work/no-installing/"
sed 's/^## Installing$/## Putting it in place/' "$top/BUILDING.md" >"$work/no-installing/BUILDING.md"
expect fail="BUILDING.md has no commands under '## Installing'" "newcomer-steps, no Installing section" \
  "$lib/newcomer-steps" "$work/no-installing" bookworm "$work/steps-no-installing"

finish
