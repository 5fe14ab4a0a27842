# shellcheck shell=bash
# What the files of rows share, as git's t/test-lib.sh is to its tests:
# sourced first by each .ci/tests/NAME.sh, which tries the check
# .ci/checks/NAME (or the helper .ci/lib/NAME, or the runner) on the faults
# it is for. Each row prepares a fault and expects its check to fail,
# saying why, or a good input on which it must pass.
#
# It gives each file: `top` (the tree), `checks` and `lib` (its .ci/checks
# and .ci/lib), `work` (a folder removed at the end), `version` (the
# release the tree names), and
#   expect    a row: how its command must end, and what it must say;
#   missing   a row's input is not here: in CI a failure, alone a skip;
#   fault_in  sed's edit of a file, which must change it;
#   finish    the file's last line: its rows' count and its verdict.
# RUN (grep -E), from .ci/test-checks --run, keeps the rows whose titles
# match it; the others are not run.
set -euo pipefail
# shellcheck disable=SC2034 # these are for the files that source it
{
top=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
checks=$top/.ci/checks
lib=$top/.ci/lib
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(cmake -DWHAT=release -P "$top/cmake/tree_version.cmake")
}
failed=0 rows=0 skips=()

# Whether the row titled $1 is to run.
wanted() { [[ -z ${RUN:-} ]] || grep -qE -- "$RUN" <<<"$1"; }

# `expect pass|fail[=WORDS] what command...`: the command must end that way;
# with WORDS, it must say them too, so that a check failing for another
# reason (a typo in it) does not count as failing on its fault.
expect() {
  local want=${1%%=*} words='' what=$2 got=pass
  [[ $1 == *=* ]] && words=${1#*=}
  wanted "$what" || return 0
  rows=$((rows + 1))
  shift 2
  "$@" >"$work/output" 2>&1 || got=fail
  if [[ $got == "$want" ]] && { [[ -z $words ]] || grep -qF -- "$words" "$work/output"; }; then
    echo "ok: $what: ${got}ed"
  else
    echo "FAILED: $what: ${got}ed where it should have ${want}ed${words:+, saying \"$words\"}:"
    sed 's/^/  /' "$work/output"
    failed=1
  fi
}

# `missing WHAT MAKER`: the input of the rows that follow is not here. In
# CI (CI=true), where MAKER (a job, or the packages) has made it by then,
# that is a failure naming what should have made it; alone, they skip and
# are counted as skipped, never as passed.
missing() {
  if [[ ${CI:-} == true ]]; then
    echo "FAILED: $1, which $2 makes: its rows cannot be tried"
    failed=1
  else
    echo "SKIP: $1 (made by $2): its rows are not tried"
    skips+=("$1")
  fi
}

# `fault_in SCRIPT FILE`: sed's SCRIPT applied to FILE, which it must
# change: an edit that changes nothing (the line it looks for has changed)
# would leave the row trying a tree without its fault, so it fails here.
fault_in() {
  local before
  before=$(cksum <"$2")
  sed -i "$1" "$2"
  if [[ $(cksum <"$2") == "$before" ]]; then
    echo "FAILED: the fault did not go in: sed '$1' changed nothing in ${2#"$work"/}"
    failed=1
  fi
}

# Commits of a clean identity, whatever the user's git settings say.
git_in() { git -C "$1" -c user.name=CI -c user.email=ci@example.invalid "${@:2}"; }

# `with_this_ci CLONE`: CLONE of this tree's HEAD, given this tree's .ci as
# it stands, so that its own checks are the ones tried.
with_this_ci() {
  git clone -q "$top" "$1"
  cp -r "$top/.ci/." "$1/.ci/"
}

# A tarball of HEAD's tree as rectangle-9.9/, in FOLDER, with FILE changed
# by sed's SCRIPT (none: the tree as it is).
source_tarball() { # folder, then a file of the tree and sed's script for it
  mkdir -p "$1"
  git -C "$top" archive --prefix=rectangle-9.9/ HEAD | tar -x -C "$1"
  [[ -z $3 ]] || fault_in "$3" "$1/rectangle-9.9/$2"
  tar -C "$1" -czf "$1/rectangle-9.9.tar.gz" rectangle-9.9
}

# A tarball FOLDER/NAME.tar.gz of this tree's FILES in the folder NAME, with
# its checksum; modes 0644 and 0755, group-writable with group_writable=1.
tarball() { # folder, name, then the files to put in it (relative to the top)
  local folder=$1 name=$2
  shift 2
  mkdir -p "$folder/$name"
  (cd "$top" && cp --parents "$@" "$folder/$name/")
  chmod -R a=rX,u+w "$folder/$name"
  [[ -z ${group_writable:-} ]] || chmod -R g+w "$folder/$name"
  tar -C "$folder" -czf "$folder/$name.tar.gz" "$name"
  (cd "$folder" && sha256sum "$name.tar.gz" >"$name.tar.gz.sha256")
  rm -r "${folder:?}/$name"
}

# A stand-in program that says VERSION as --version's first line.
saying() { # file, the version it says
  printf '#!/bin/sh\nprintf "rectangle %s\\nCopyright\\n"\n' "$2" >"$1"
  chmod +x "$1"
}

# The file's verdict, its last line: how many rows ran, which were skipped.
finish() {
  local name
  name=$(basename "$0" .sh)
  ((${#skips[@]} == 0)) || echo "SKIP: $name: ${#skips[@]} inputs missing: $(IFS=,; echo "${skips[*]}")"
  if ((failed)); then
    echo "$name: a check did not fail on its fault ($rows rows)"
    exit 1
  fi
  echo "$name: $rows rows, every check failed on its fault${skips[*]:+ (some skipped)}"
  ((${#skips[@]} == 0)) || exit 77
}
