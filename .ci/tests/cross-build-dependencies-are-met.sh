#!/usr/bin/env bash
# Rows for .ci/checks/cross-build-dependencies-are-met.
#
#   .ci/tests/cross-build-dependencies-are-met.sh   (or .ci/test-checks cross-build-dependencies-are-met)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# Source packages: one whose build dependency arm64 lacks, beside one that
# arm64 has.
dsc() { # folder, build dependencies
  mkdir -p "$1"
  printf 'Format: 3.0 (native)\nSource: fake\nBinary: fake\nArchitecture: any\nVersion: 1\nMaintainer: CI <ci@example.invalid>\nBuild-Depends: %s\nPackage-List:\n fake deb misc optional arch=any\nFiles:\n d41d8cd98f00b204e9800998ecf8427e 0 fake_1.tar.xz\n' \
    "$2" >"$1/fake_1.dsc"
}
if dpkg --print-foreign-architectures | grep -qx arm64; then
  dsc "$work/dsc-met" 'debhelper-compat (= 13)'
  expect pass="broken-packages: 0" "cross-build-dependencies-are-met, dependencies arm64 has" \
    "$checks/cross-build-dependencies-are-met" arm64 "$work/dsc-met/fake_1.dsc"
  dsc "$work/dsc-unmet" 'debhelper-compat (= 13), no-such-package-anywhere'
  expect fail="broken-packages: 1" "cross-build-dependencies-are-met, a dependency arm64 lacks" \
    "$checks/cross-build-dependencies-are-met" arm64 "$work/dsc-unmet/fake_1.dsc"
else
  missing "no arm64 dpkg architecture" "the packages (sudo .ci/install-packages debian)"
fi

finish
