# Compiler and linker settings for the program's targets.

include(CheckLinkerFlag)

set(CMAKE_SKIP_INSTALL_RPATH ON)

if(RECTANGLE_DEVELOPER AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    -Wdouble-promotion -Wold-style-cast -Wcast-qual -Wformat=2 -Wundef
    -Wnon-virtual-dtor -Wnull-dereference -Wimplicit-fallthrough)
endif()

# Each floating-point operation of the target and of everything that links it
# is one IEEE binary64 operation with its own rounding: no fused multiply-add,
# no reassociation, even when a packager adds -O3, -march=native or -Ofast to
# CMAKE_CXX_FLAGS (target options come after those on the command line, and
# the later option wins).
function(rectangle_exact_arithmetic target)
  target_compile_options(
    ${target} PUBLIC $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-fno-fast-math
                     -ffp-contract=off>)
endfunction()

# Links only the libraries the program calls into: the C++ runtime is left
# out, since the program uses nothing of it, and so is not loaded at startup.
check_linker_flag(CXX "LINKER:--as-needed" RECTANGLE_LINKER_HAS_AS_NEEDED)
function(rectangle_lean_link target)
  if(RECTANGLE_LINKER_HAS_AS_NEEDED)
    target_link_options(${target} PRIVATE LINKER:--as-needed)
  endif()
endfunction()
