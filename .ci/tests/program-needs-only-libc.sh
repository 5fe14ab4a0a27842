#!/usr/bin/env bash
# Rows for .ci/checks/program-needs-only-libc.
#
#   .ci/tests/program-needs-only-libc.sh   (or .ci/test-checks program-needs-only-libc)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# A program that needs the C library alone, one that needs libm beside it,
# and one that needs the C++ runtime.
printf '#include <stdio.h>\nint main(void) { return puts("a") < 0; }\n' >"$work/puts.c"
gcc -o "$work/c-alone" "$work/puts.c"
expect pass "program-needs-only-libc, a program of the C library alone" \
  "$checks/program-needs-only-libc" "$work/c-alone"
gcc -Wl,--no-as-needed -o "$work/with-libm" "$work/puts.c" -lm
expect fail="it needs more than the C library" "program-needs-only-libc, a program that needs libm too" \
  "$checks/program-needs-only-libc" "$work/with-libm"
printf '#include <iostream>\nint main() { std::cout << "a\\n"; }\n' >"$work/cout.cpp"
g++ -o "$work/with-libstdcxx" "$work/cout.cpp"
expect fail="it needs more than the C library" "program-needs-only-libc, a program that needs the C++ runtime" \
  "$checks/program-needs-only-libc" "$work/with-libstdcxx"

finish
