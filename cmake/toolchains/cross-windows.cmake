# 64-bit Windows, for the cross-windows preset: Debian's mingw-w64 cross
# compiler (package g++-mingw-w64-x86-64-posix), and Debian's Wine (wine64)
# to run what it builds, as ../wine.cmake sets it up.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix) # GoogleTest's project enables C too
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/../wine.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RECTANGLE_WINE_ENVIRONMENT} ${RECTANGLE_WINE})
