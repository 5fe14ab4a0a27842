#!/usr/bin/env bash
# Rows for .ci/checks/program-needs-only-windows-dlls.
#
#   .ci/tests/program-needs-only-windows-dlls.sh   (or .ci/test-checks program-needs-only-windows-dlls)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Windows programs: one that needs Windows' own DLLs alone, and one that
# needs another (user32, for a message box).
printf '#include <stdio.h>\nint main(void) { return puts("a") < 0; }\n' >"$work/console.c"
x86_64-w64-mingw32-gcc -o "$work/console.exe" "$work/console.c"
expect pass "program-needs-only-windows-dlls, a console program" "$checks/program-needs-only-windows-dlls" "$work/console.exe"
printf '#include <windows.h>\nint main(void) { return MessageBoxA(0, "a", "b", 0); }\n' >"$work/message-box.c"
x86_64-w64-mingw32-gcc -o "$work/message-box.exe" "$work/message-box.c" -luser32
expect fail="needs another DLL" "program-needs-only-windows-dlls, a program that needs user32" \
  "$checks/program-needs-only-windows-dlls" "$work/message-box.exe"

finish
