# The program for this machine against musl, the C library of Alpine and
# Void, for the musl preset: Debian's musl-tools ship musl and a specs file
# for GCC (/usr/lib/<triplet>-musl/musl-gcc.specs) that compiles against
# musl's headers and links musl's start files and libc. musl has no C++
# runtime in Debian, and the program needs none of it: the headers are
# libstdc++'s (the specs leave them out), and the program links musl's libc
# alone. libstdc++'s configuration for GNU/Linux asks for glibc's version
# macro; musl-compat.h beside this file answers that it is no glibc.
#
# Everything here is for this machine, so the tests run the program as it
# is, and a configure check can run what it builds.
execute_process(COMMAND g++ -dumpmachine OUTPUT_VARIABLE rectangle_triplet
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND g++ -dumpversion OUTPUT_VARIABLE rectangle_gcc_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "-gnu" "-musl" rectangle_musl_triplet "${rectangle_triplet}")
set(rectangle_musl_specs /usr/lib/${rectangle_musl_triplet}/musl-gcc.specs)
if(NOT EXISTS ${rectangle_musl_specs})
  message(FATAL_ERROR "${rectangle_musl_specs} is missing: install Debian's musl-tools")
endif()
# The specs are the compiler's own arguments, on every compile and link, so
# that a packager's CMAKE_CXX_FLAGS, on the command line or from CXXFLAGS,
# adds to them and cannot replace them: the program stays a musl one.
set(CMAKE_CXX_COMPILER
    g++ -specs=${rectangle_musl_specs} -isystem /usr/include/c++/${rectangle_gcc_version}
    -isystem /usr/include/${rectangle_triplet}/c++/${rectangle_gcc_version} -include
    ${CMAKE_CURRENT_LIST_DIR}/helpers/musl-compat.h)
# The C library, for the configure's words about what it cannot start.
set(RECTANGLE_C_LIBRARY musl)
# GoogleTest needs a C++ runtime, and Debian has none built for musl: the
# unit tests are left out (a test says so); on a musl system of its own, as
# Alpine, the build finds that system's and runs them. Here, musl-zig.cmake
# builds them against musl with Zig's libc++, and they run.
set(RECTANGLE_WITHOUT_CXX_RUNTIME "Debian has no C++ runtime built for musl, which GoogleTest needs")
