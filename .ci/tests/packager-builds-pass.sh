#!/usr/bin/env bash
# Rows for .ci/checks/packager-builds-pass.
#
#   .ci/tests/packager-builds-pass.sh   (or .ci/test-checks packager-builds-pass)
# shellcheck source=.ci/tests/lib.sh
. "$(dirname "$0")/lib.sh"

# `faulty PART TITLE WORDS FILE SCRIPT`: the check's PART, on a tarball of
# this tree whose FILE sed's SCRIPT changed, must fail saying WORDS.
trees=0
faulty() {
  trees=$((trees + 1))
  source_tarball "$work/tree-$trees" "$4" "$5"
  expect fail="$3" "packager-builds-pass, $2" "$checks/packager-builds-pass" \
    "$work/tree-$trees/rectangle-9.9.tar.gz" "$1"
}

# Packagers' builds: the configure's guards on this tree, then on trees
# with a fault put in: a configure that stops for another reason than the
# one the guard gives, and a guard left out of cross builds.
source_tarball "$work/guarded" NEWS ''
expect pass "packager-builds-pass, the guards" "$checks/packager-builds-pass" "$work/guarded/rectangle-9.9.tar.gz" guards
faulty guards "a configure that stops for another reason" \
  "the configure stopped without saying that" CMakeLists.txt \
  '/^include(GNUInstallDirs)$/i if(CMAKE_EXE_LINKER_FLAGS)\n  message(FATAL_ERROR "stopped for another reason")\nendif()'
faulty guards "the flushing guard left out of cross builds" \
  "the configure passed" cmake/exact_arithmetic.cmake \
  's/^if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)$/if(NOT CMAKE_CROSSCOMPILING)/'

# The musl stop's cause, from trees with a fault put in: one that never
# names the flag, and one that names it whatever made the program crash.
# shellcheck disable=SC2016 # CMake's variable, in the tree
faulty guards "a musl stop that does not name pack-relative-relocs" \
  "the configure stopped without saying that" cmake/exact_arithmetic.cmake \
  's/^      if(CMAKE_EXE_LINKER_FLAGS MATCHES "${packed}")$/      if(FALSE)/'
faulty guards "a stop that blames pack-relative-relocs for any crash" \
  "the configure stopped saying 'Linked without -z pack-relative-relocs it runs'" cmake/exact_arithmetic.cmake \
  's/^        if(unpacked_compile AND unpacked_result STREQUAL "0")$/        if(TRUE)/'

# The flags' results, from trees with a fault put in: the exactness guard
# taken out, a reader that reads hexadecimal subnormal numbers as zero, and
# one that reads decimal ones so (each of the two probes has a fault that
# only it sees). The flags on this tree are .ci/tarball's.
faulty flags "flags: the exactness guard taken out" \
  "0x1p-1074 inf does not give an infinite area" cmake/exact_arithmetic.cmake \
  '/^function(rectangle_exact_arithmetic target)$/a\  return()'
faulty flags "flags: hexadecimal subnormal numbers read as zero" \
  "0x1p-1074 inf does not give an infinite area" src/binary64.cpp \
  's/^  const Bits sign = negative ? sign_bit : 0;$/&\n  if (exponent < lowest_exponent) {\n    return double_of(sign);\n  }/'
faulty flags "flags: decimal subnormal numbers read as zero" \
  "1e-310 1e304 does not give the area 0.000001" src/number_value.cpp \
  's/^  return negative ? -magnitude : magnitude;$/  magnitude = magnitude < 2.2250738585072014e-308 ? 0.0 : magnitude;\n&/'

# musl with a packager's flags on the command line, from this tree, and
# from one whose toolchain gives the specs as flags those replace.
expect pass "packager-builds-pass, musl" "$checks/packager-builds-pass" "$work/guarded/rectangle-9.9.tar.gz" musl
# shellcheck disable=SC2016 # CMake's variables, in the toolchain file
faulty musl "musl's specs as flags" \
  "the program is not linked against musl" cmake/toolchains/musl.cmake \
  's/^    g++ -specs=${rectangle_musl_specs} /    g++ /; $a set(CMAKE_CXX_FLAGS_INIT "-specs=${rectangle_musl_specs}")'

# Other recipes' suites, from trees with a fault put in: a build without
# tests whose ctest passes on none, one whose configure and ctest do not
# say how to build them, a manual test that takes any man for man-db's, and
# a program that needs the C++ runtime (std::to_chars, which libc++ 14
# keeps in its shared library). The suites on this tree are .ci/tarball's.
faulty suites "suites: ctest passing on no test" \
  "ctest passed, with no test built" cmake/testing.cmake \
  '/^  add_test(NAME tests_not_built/d; /^  set_tests_properties(tests_not_built/d'
faulty suites "suites: a build without tests that does not say how to build them" \
  "do not say to configure with -DBUILD_TESTING=ON" cmake/testing.cmake \
  's/configure with -DBUILD_TESTING=ON to build them/turn them on to build them/'
faulty suites "suites: a manual test that takes any man for man-db's" \
  "the manual was not checked with mandoc" tests/check_man_page.cmake \
  's/^  if(result EQUAL 0 AND version MATCHES "^man ")$/  if(result EQUAL 0 OR MAN)/'
# shellcheck disable=SC2016 # sed's script: $ is its last line
faulty suites "suites: a program that needs the C++ runtime with libc++" \
  "it needs more than the C library" src/number_value.cpp \
  '1i #include <charconv>
$a char *written_by_to_chars(char *at, long long n) { return std::to_chars(at, at + 24, n).ptr; }'

# The sandbox, from trees with a fault put in: a configure that writes into
# the source tree, a full install that puts NEWS and the licence in too,
# and a snapshot's manual installed as written. The sandbox on this tree is
# .ci/tarball's.
# shellcheck disable=SC2016 # CMake's variable, in the tree
faulty sandbox "sandbox: a configure that writes into its source" \
  "the build in the sandbox failed" CMakeLists.txt \
  's|^configure_file(src/version.h.in include/version.h @ONLY)$|configure_file(src/version.h.in ${PROJECT_SOURCE_DIR}/version.h @ONLY)|'
faulty sandbox "sandbox: a full install with NEWS and the licence" \
  "expected exactly" CMakeLists.txt \
  's/^        EXCLUDE_FROM_ALL)$/)/'
# A snapshot's tarball whose install takes the manual as written: its title
# line names the release.
# shellcheck disable=SC2016 # CMake's variable, in the tree
source_tarball "$work/manual-as-written" CMakeLists.txt \
  's|^install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/rectangle.1 |install(FILES man/rectangle.1 |'
echo "$(cmake -P "$top/cmake/tree_version.cmake" | sed 's/+.*//')+3.gabc1234" \
  >"$work/manual-as-written/rectangle-9.9/.tarball-version"
tar -C "$work/manual-as-written" -czf "$work/manual-as-written/rectangle-9.9.tar.gz" rectangle-9.9
expect fail="the installed manual says rectangle" "packager-builds-pass, sandbox: a snapshot's manual that names the release" \
  "$checks/packager-builds-pass" "$work/manual-as-written/rectangle-9.9.tar.gz" sandbox

finish
