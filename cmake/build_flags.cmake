# Compiler and linker settings for the program's targets.

include(CheckLinkerFlag)
include(CheckPIESupported)

set(CMAKE_SKIP_INSTALL_RPATH ON)

if(RECTANGLE_WARNINGS AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    -Wdouble-promotion -Wold-style-cast -Wcast-qual -Wformat=2 -Wundef
    -Wnon-virtual-dtor -Wnull-dereference -Wimplicit-fallthrough)
endif()

if(RECTANGLE_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2
                      -fstack-protector-strong -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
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
