#!/usr/bin/env bash
# Rows for .ci/checks/program-is-hardened.
#
#   .ci/tests/program-is-hardened.sh   (or .ci/test-checks program-is-hardened)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Programs: hardened and linked as the release's must be (the hardened
# gate's, when it has been built), one built plainly, one with a run path,
# and one that needs another library than the C library; fed 3 4, a
# program that writes the results, one that writes others and one that
# ends in failure.
if [[ -x $top/build/hardened/rectangle ]]; then
  expect pass "program-is-hardened, the hardened gate's program" "$checks/program-is-hardened" "$top/build/hardened/rectangle"
else
  missing "no hardened gate's program" "gate-hardened (.ci/gates hardened)"
fi
printf '#include <stdio.h>\n#include <string.h>\nint main(int c, char **v) { char b[16]; strcpy(b, v[c - 1]); return puts(b) < 0; }\n' \
  >"$work/copy.c"
gcc -O0 -fno-stack-protector -no-pie -o "$work/plain" "$work/copy.c"
expect fail="Position Independent Executable: no" "program-is-hardened, a program built plainly" \
  "$checks/program-is-hardened" "$work/plain"
gcc -O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fPIE -pie -Wl,-z,relro,-z,now \
  -Wl,-rpath,/opt/elsewhere -o "$work/run-path" "$work/copy.c"
expect fail="has a run path" "program-is-hardened, a program with a run path" "$checks/program-is-hardened" "$work/run-path"
gcc -O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fPIE -pie -Wl,-z,relro,-z,now \
  -Wl,--no-as-needed -o "$work/with-libm" "$work/copy.c" -lm
expect fail="it needs more than the C library" "program-is-hardened, a program that needs libm too" \
  "$checks/program-is-hardened" "$work/with-libm"

finish
