#!/usr/bin/env bash
# Rows for .ci/install-packages, against a stubbed apt, dpkg and npm.
#
#   .ci/tests/install-packages.sh   (or .ci/test-checks install-packages)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# install-packages against a stubbed apt and dpkg, whose release has
# `present` and `other:arm64` and nothing installed: a missing optional
# package is skipped, a missing required one fails the install, and an
# architecture added for a skipped package alone is taken away again.
mkdir -p "$work/apt/bin" "$work/apt/ci"
cp "$top/.ci/install-packages" "$work/apt/ci/"
printf '%s\n' present other:arm64 >"$work/apt/release"
stub() { # name, then its script's body
  printf '#!/bin/sh\n%s\n' "$2" >"$work/apt/bin/$1"
  chmod +x "$work/apt/bin/$1"
}
# shellcheck disable=SC2016 # the stubs' own text, expanded as they run
{
  stub dpkg-query 'exit 0'
  stub dpkg 'case $1 in
    --add-architecture) echo "$2" >>"'"$work/apt"'/architectures" ;;
    --remove-architecture) sed -i "/^$2\$/d" "'"$work/apt"'/architectures" ;;
  esac'
  stub apt-cache '[ "$1" = show ] && grep -qxF "$2" "'"$work/apt"'/release"'
  stub apt-get 'for package; do
    case $package in -*|install|update) ;; *) grep -qxF "$package" "'"$work/apt"'/release" || { echo "E: Unable to locate package $package"; exit 100; } ;; esac
  done'
}
packages() { # what the list names
  printf 'group %s\n' "$*" >"$work/apt/ci/packages"
}
packages present 'missing?' other:arm64
expect pass="not in this Debian release, skipped" "install-packages, an optional package the release lacks" \
  env PATH="$work/apt/bin:$PATH" "$work/apt/ci/install-packages"
: >"$work/apt/architectures"
packages present 'gone:mipsel?' other:arm64
expect pass="mipsel: only skipped packages needed it, taken away again" \
  "install-packages, an architecture for a skipped package alone" \
  env PATH="$work/apt/bin:$PATH" "$work/apt/ci/install-packages"
expect pass "install-packages, the architectures left added" grep -qx arm64 "$work/apt/architectures"
expect fail "install-packages, the architecture taken away" grep -qx mipsel "$work/apt/architectures"
packages present missing
expect fail="Unable to locate package missing" "install-packages, a required package the release lacks" \
  env PATH="$work/apt/bin:$PATH" "$work/apt/ci/install-packages"
# An npm package, from a stubbed npm whose tarball is made here: with its
# checksum it is unpacked into its folder; with another, nothing is.
mkdir -p "$work/apt/npm/package"
echo 'a tool' >"$work/apt/npm/package/tool"
tar -C "$work/apt/npm" -czf "$work/apt/npm/tool-1.0.tgz" package
stub npm 'cp "'"$work/apt/npm/tool-1.0.tgz"'" .'
sum=sha512-$(openssl dgst -sha512 -binary "$work/apt/npm/tool-1.0.tgz" | base64 -w 0)
packages present "npm:@scope/tool@1.0#$sum"
expect pass "install-packages, an npm package of its checksum" \
  env PATH="$work/apt/bin:$PATH" RECTANGLE_OPT="$work/apt/opt" "$work/apt/ci/install-packages"
expect pass "install-packages, the npm package unpacked" grep -qx 'a tool' "$work/apt/opt/tool-1.0/tool"
packages present "npm:@scope/tool@1.1#sha512-another"
expect fail="its tarball's checksum is $sum, not sha512-another" "install-packages, an npm package of another checksum" \
  env PATH="$work/apt/bin:$PATH" RECTANGLE_OPT="$work/apt/opt" "$work/apt/ci/install-packages"
expect fail "install-packages, nothing of it unpacked" test -e "$work/apt/opt/tool-1.1"

finish
