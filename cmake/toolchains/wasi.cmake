# WebAssembly for WASI (wasm32-wasi), for the wasi and web presets: Debian's
# clang 19 (the LLVM that Debian 12 and 13 both have) with its WebAssembly
# runtime (libclang-rt-19-dev-wasm32), the C library wasi-libc, libc++ for it
# (libc++-19-dev-wasm32) and lld's wasm-ld.
# A program is one .wasm file; Node's WASI runs it (wasi-run.mjs beside this
# file), for the tests and for the configure checks that run what they
# build. CMake 3.25 does not know WASI yet: Platform/WASI.cmake beside this
# file tells it what it needs.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_TRY_COMPILE_TARGET_TYPE EXECUTABLE)
# A program is one .wasm file. (Said here as well as in Platform/WASI.cmake:
# a CMake that knows WASI, 3.27 on, takes its own platform file, which
# leaves the suffix empty.)
set(CMAKE_EXECUTABLE_SUFFIX_C .wasm)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
# Debian's C++ runtime for WASI is built without exceptions (libc++abi has
# no __cxa_throw there): code that throws would not link.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
find_program(RECTANGLE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RECTANGLE_NODE} --no-warnings
                                  ${CMAKE_CURRENT_LIST_DIR}/helpers/wasi-run.mjs)
