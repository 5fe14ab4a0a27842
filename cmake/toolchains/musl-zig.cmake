# The program and the whole test suite for this machine against musl, built
# by Zig 0.11's clang (`zig c++ -target <arch>-linux-musl`), for the
# musl-zig preset. Debian has no C++ runtime built for musl; Zig carries
# musl and LLVM's libc++ and builds both for the target the first time it
# is asked (minutes, once: its cache keeps them), so that GoogleTest, built
# from its source, and the unit tests build and run here too. Zig links
# statically: the programs need nothing of this machine.
#
# musl.cmake stays the build that Alpine-like packagers make, with GCC and
# Debian's musl-tools. The preset puts Zig's cache in the build folder
# (ZIG_GLOBAL_CACHE_DIR, ZIG_LOCAL_CACHE_DIR); elsewhere Zig keeps it in
# ~/.cache/zig.
#
# Everything here is for this machine, so the tests run the programs as
# they are, and a configure check can run what it builds.
include(${CMAKE_CURRENT_LIST_DIR}/helpers/zig.cmake)
cmake_host_system_information(RESULT rectangle_host_processor QUERY OS_PLATFORM)
set(rectangle_zig_target ${rectangle_host_processor}-linux-musl)
set(CMAKE_C_COMPILER ${RECTANGLE_ZIG} cc -target ${rectangle_zig_target})
set(CMAKE_CXX_COMPILER ${RECTANGLE_ZIG} c++ -target ${rectangle_zig_target})
set(RECTANGLE_C_LIBRARY musl)
# This machine's libraries and headers are glibc's: only the header-only
# fast_float and GoogleTest's source (the preset builds it) are taken from it.

