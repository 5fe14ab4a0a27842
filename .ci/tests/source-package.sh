#!/usr/bin/env bash
# Rows for the helper .ci/lib/source-package.
#
#   .ci/tests/source-package.sh   (or .ci/test-checks source-package)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

tarball "$work/other-release" rectangle-0.0.1 NEWS CMakeLists.txt
expect fail="is not of the release that debian/changelog packages" "source-package, a tarball of another release" \
  "$lib/source-package" "$work/other-release/rectangle-0.0.1.tar.gz" "$work/other-release/out"

finish
