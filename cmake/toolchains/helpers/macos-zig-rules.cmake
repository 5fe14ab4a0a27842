# Read by CMake after its rules for Apple's clang (macos-zig.cmake names
# it): Zig's linker takes no -v, which CMake would pass it to learn the
# compiler's ABI (the size of a pointer, among others), so only the
# compiler is asked to say what it does.
set(CMAKE_C_VERBOSE_FLAG "-v")
set(CMAKE_CXX_VERBOSE_FLAG "-v")
