# The warnings of developer mode, for the project's own targets only: they
# link `rectangle_warnings`. Code built here from elsewhere (GoogleTest) keeps
# its authors' flags, and a consumer's plain build gets none of them.
add_library(rectangle_warnings INTERFACE)
if(RECTANGLE_DEVELOPER AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(
    rectangle_warnings
    INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
              -Wdouble-promotion -Wold-style-cast -Wcast-qual -Wformat=2 -Wundef
              -Wnon-virtual-dtor -Wnull-dereference -Wimplicit-fallthrough)
endif()
