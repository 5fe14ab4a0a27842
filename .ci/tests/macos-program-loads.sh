#!/usr/bin/env bash
# Rows for .ci/checks/macos-program-loads.
#
#   .ci/tests/macos-program-loads.sh   (or .ci/test-checks macos-program-loads)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# macOS programs, built by Zig where it is here for macOS 11: one for each
# architecture, and the arm64 one checked as x86_64; one that needs a
# library of its own beside libSystem; one built for macOS 12; export lists
# without a symbol the program imports; the program unstripped where it
# must be stripped; copies whose header has lost MH_PIE, LC_MAIN or its
# UUID (x86_64, which carries no signature to break); and arm64 copies
# whose signature breaks in each way the check reads it: a byte of code
# changed after signing, the load command gone, the blob's magic, the code
# directory's, its hash type, its code limit and its page count.
if zig=$("$lib/zig"); then
  printf '#include <stdio.h>\nint main(void) { return puts("a") < 0; }\n' >"$work/mac.c"
  "$zig" cc -target aarch64-macos.11.0 -o "$work/mac-arm64" "$work/mac.c"
  "$zig" cc -target x86_64-macos.11.0 -o "$work/mac-x86_64" "$work/mac.c"
  expect pass "macos-program-loads, a program for arm64" "$checks/macos-program-loads" "$work/mac-arm64" arm64 11.0
  expect pass "macos-program-loads, a program for x86_64" "$checks/macos-program-loads" "$work/mac-x86_64" x86_64 11.0
  expect fail="not a Mach-O executable for x86_64" "macos-program-loads, an arm64 program for x86_64" \
    "$checks/macos-program-loads" "$work/mac-arm64" x86_64 11.0
  printf 'int answer(void) { return 0; }\n' >"$work/answer.c"
  printf 'int answer(void);\nint main(void) { return answer(); }\n' >"$work/asks.c"
  "$zig" cc -target aarch64-macos.11.0 -shared -o "$work/libanswer.dylib" "$work/answer.c"
  "$zig" cc -target aarch64-macos.11.0 -o "$work/mac-library" "$work/asks.c" -L"$work" -lanswer
  expect fail="it needs another library than /usr/lib/libSystem.B.dylib" \
    "macos-program-loads, a program that needs a library of its own" \
    "$checks/macos-program-loads" "$work/mac-library" arm64 11.0
  expect fail="not a Mach-O executable for arm64" "macos-program-loads, a library in place of the program" \
    "$checks/macos-program-loads" "$work/libanswer.dylib" arm64 11.0
  expect fail="not a Mach-O executable for arm64" "macos-program-loads, a file that is not Mach-O" \
    "$checks/macos-program-loads" "$work/mac.c" arm64 11.0
  "$zig" cc -target x86_64-macos.12.0 -o "$work/mac-12" "$work/mac.c"
  expect fail="it is built for macOS 12.0, not 11.0" "macos-program-loads, a program built for macOS 12" \
    "$checks/macos-program-loads" "$work/mac-12" x86_64 11.0
  mkdir "$work/tbd"
  sed -E 's/([[ ,])_puts([] ,])/\1\2/g' "$(dirname "$(realpath "$zig")")/lib/libc/darwin/libSystem.11.tbd" \
    >"$work/tbd/libSystem.11.tbd"
  expect fail="exports none of: _puts" "macos-program-loads, an import libSystem does not export" \
    "$checks/macos-program-loads" "$work/mac-x86_64" x86_64 11.0 "$work/tbd"
  mkdir "$work/no-tbd"
  expect fail="no export list $work/no-tbd/libSystem.11.tbd for macOS 11.0" \
    "macos-program-loads, no export list for its minimum macOS" \
    "$checks/macos-program-loads" "$work/mac-x86_64" x86_64 11.0 "$work/no-tbd"
  expect fail="it is not stripped" "macos-program-loads, an unstripped program where it must be stripped" \
    "$checks/macos-program-loads" --stripped "$work/mac-arm64" arm64 11.0
  # A copy of PROGRAM as NAME with one field of it changed, found by
  # reading the file as a Mac's loader does.
  mac_copy() { # program, name, the field
    cp "$1" "$work/$2"
    python3 - "$work/$2" "$3" <<'PYTHON'
import struct, sys
path, field = sys.argv[1], sys.argv[2]
data = bytearray(open(path, "rb").read())
commands, at = {}, 32
for _ in range(struct.unpack_from("<I", data, 16)[0]):
    cmd, size = struct.unpack_from("<II", data, at)
    commands[cmd] = at
    at += size
def text():  # the first byte of __text
    at = 32
    for _ in range(struct.unpack_from("<I", data, 16)[0]):
        cmd, size = struct.unpack_from("<II", data, at)
        if cmd == 0x19:
            for n in range(struct.unpack_from("<I", data, at + 64)[0]):
                section = at + 72 + 80 * n
                if data[section:section + 6] == b"__text":
                    return struct.unpack_from("<I", data, section + 48)[0]
        at += size
if field == "pie":
    struct.pack_into("<I", data, 24, struct.unpack_from("<I", data, 24)[0] & ~0x200000)
elif field == "main":
    struct.pack_into("<I", data, commands[0x80000028], 0x80000099)
elif field == "uuid":
    data[commands[0x1B] + 8:commands[0x1B] + 24] = bytes(16)
elif field == "code":
    data[text()] ^= 0xFF
elif field == "signature-command":
    struct.pack_into("<I", data, commands[0x1D], 0x1E)
else:
    blob = struct.unpack_from("<I", data, commands[0x1D] + 8)[0]
    directory = blob + struct.unpack_from(">I", data, blob + 16)[0]
    where = {"blob-magic": (blob, ">I", 0xFADE0CC1), "directory-magic": (directory, ">I", 0xFADE0C03),
             "hash-type": (directory + 37, ">B", 1), "code-limit": (directory + 32, ">I", blob - 4096),
             "pages": (directory + 28, ">I", 1)}[field]
    struct.pack_into(where[1], data, where[0], where[2])
open(path, "wb").write(data)
PYTHON
  }
  while IFS='|' read -r program field says; do
    mac_copy "$work/mac-$program" "mac-$field" "$field"
    expect fail="$says" "macos-program-loads, a program whose $field is broken" \
      "$checks/macos-program-loads" "$work/mac-$field" "$program" 11.0
  done <<'FAULTS'
x86_64|pie|it is not position-independent
x86_64|main|it has no LC_MAIN
x86_64|uuid|it has no UUID, or one of zeros
arm64|code|its code signature does not hold: the hash of page 0
arm64|signature-command|it has no code signature
arm64|blob-magic|its signature is not a code signature
arm64|directory-magic|its signature has no code directory
arm64|hash-type|are not SHA-256
arm64|code-limit|hashes the file up to
arm64|pages|pages of a code limit of
FAULTS
else
  missing "no Zig" "the packages (sudo .ci/install-packages macos)"
fi

finish
