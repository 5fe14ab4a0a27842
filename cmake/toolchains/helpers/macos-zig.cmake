# Shared part of cross-macos-arm64.cmake and cross-macos-x86_64.cmake, each
# of which sets `rectangle_zig_target` (Zig's name of the target) and
# CMAKE_SYSTEM_PROCESSOR, then includes this.
#
# Zig 0.11's clang (`zig c++`) builds for macOS with the macOS C library's
# headers and LLVM's libc++ that Zig carries, and links Mach-O programs
# against libSystem without an Apple SDK; LLVM's tools from Debian make the
# static libraries (and would set an installed program's library paths).
# Nothing built here can run here: there is no emulator, and the tests are
# built, never run.
set(CMAKE_SYSTEM_NAME Darwin)
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)
find_program(RECTANGLE_LLVM_AR NAMES llvm-ar llvm-ar-14 NO_CMAKE_FIND_ROOT_PATH)
find_program(RECTANGLE_LLVM_RANLIB NAMES llvm-ranlib llvm-ranlib-14 NO_CMAKE_FIND_ROOT_PATH)
find_program(RECTANGLE_LLVM_INSTALL_NAME_TOOL NAMES llvm-install-name-tool llvm-install-name-tool-14
                                                    NO_CMAKE_FIND_ROOT_PATH)
find_program(RECTANGLE_LLVM_STRIP NAMES llvm-strip llvm-strip-14 NO_CMAKE_FIND_ROOT_PATH)
if(NOT RECTANGLE_LLVM_AR OR NOT RECTANGLE_LLVM_RANLIB OR NOT RECTANGLE_LLVM_INSTALL_NAME_TOOL
   OR NOT RECTANGLE_LLVM_STRIP)
  message(FATAL_ERROR "A macOS build here needs LLVM's llvm-ar, llvm-ranlib, "
                      "llvm-install-name-tool and llvm-strip (Debian: llvm).")
endif()
# The oldest macOS the programs are built for: 11 (Big Sur), the first on
# Apple silicon and the oldest whose libSystem Zig 0.11 knows (its export
# lists, lib/libc/darwin/libSystem.11.tbd, which .ci/checks/macos-program-loads
# holds the program's imports to). Without it, Zig says 11.7.
set(RECTANGLE_MACOS_MINIMUM 11.0 CACHE INTERNAL "The oldest macOS the programs run on")
set(CMAKE_C_COMPILER ${RECTANGLE_ZIG} cc -target ${rectangle_zig_target}.${RECTANGLE_MACOS_MINIMUM})
set(CMAKE_CXX_COMPILER ${RECTANGLE_ZIG} c++ -target ${rectangle_zig_target}.${RECTANGLE_MACOS_MINIMUM})
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/macos-zig-rules.cmake)
set(CMAKE_AR ${RECTANGLE_LLVM_AR} CACHE FILEPATH "The archiver")
set(CMAKE_RANLIB ${RECTANGLE_LLVM_RANLIB} CACHE FILEPATH "The archive indexer")
# `cmake --install --strip` calls a Mac's strip with its options (-u -r),
# which llvm-strip does not take: macos-strip beside this file turns them
# into llvm-strip's, which also signs an arm64 program again.
set(CMAKE_STRIP ${CMAKE_CURRENT_LIST_DIR}/macos-strip CACHE FILEPATH "The strip of a Mac's install" FORCE)
set(CMAKE_INSTALL_NAME_TOOL ${RECTANGLE_LLVM_INSTALL_NAME_TOOL} CACHE FILEPATH
                                                                  "What sets a program's library paths")
# No root path is set, so nothing of this machine's own libraries, headers
# or packages is found for macOS; its programs (the tools) are.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
