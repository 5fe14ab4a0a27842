#!/usr/bin/env bash
# Rows for .ci/checks/package-holds-its-files.
#
#   .ci/tests/package-holds-its-files.sh   (or .ci/test-checks package-holds-its-files)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Packages: one that holds only the program, and one that holds every file
# it must, whose program is built plainly (not hardened).
printf '#include <stdio.h>\nint main(void) { return puts("a") < 0; }\n' >"$work/plain.c"
gcc -O0 -fno-stack-protector -no-pie -o "$work/plain" "$work/plain.c"
package() { # the package's folder, then its files below usr/ (the program first)
  local folder=$1 file
  mkdir -p "$folder/DEBIAN" "$folder/usr/bin"
  cp "$work/plain" "$folder/usr/bin/rectangle"
  for file in "${@:2}"; do
    mkdir -p "$folder/usr/$(dirname "$file")"
    echo "a file" >"$folder/usr/$file"
  done
  printf 'Package: rectangle\nVersion: 9.9-1\nArchitecture: amd64\nMaintainer: CI <ci@example.invalid>\nDescription: a test\n' \
    >"$folder/DEBIAN/control"
  dpkg-deb -b "$folder" "$folder.deb" >/dev/null
}
package "$work/alone"
expect fail="expected exactly" "package-holds-its-files, a package with the program alone" \
  "$checks/package-holds-its-files" "$work/alone.deb"
package "$work/plain-program" share/doc/rectangle/changelog.Debian.gz share/doc/rectangle/changelog.gz \
  share/doc/rectangle/copyright share/man/man1/rectangle.1.gz
expect fail="Position Independent Executable: no" \
  "package-holds-its-files, every file, with a program built plainly" \
  "$checks/package-holds-its-files" "$work/plain-program.deb"

finish
