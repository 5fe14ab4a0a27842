#!/usr/bin/env bash
# Rows for the helper .ci/lib/doc-commands.
#
#   .ci/tests/doc-commands.sh   (or .ci/test-checks doc-commands)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The documents' commands: README's test line, and a heading it lacks.
expect pass="cmake --workflow --preset dev" "doc-commands, README's Test" "$lib/doc-commands" Test
expect fail "doc-commands, a heading README lacks" "$lib/doc-commands" "No such heading"

finish
