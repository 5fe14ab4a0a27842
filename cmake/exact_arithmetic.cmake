# Each floating-point operation of the target and of everything that links it
# is one IEEE binary64 operation with its own rounding: no fused multiply-add,
# no reassociation, even when a packager adds -O3, -march=native or -Ofast to
# CMAKE_CXX_FLAGS (target options come after those on the command line, and
# the later option wins).
#
# 32-bit x86 computes on the x87 unit by default, in a wider range and with a
# 64-bit significand: products are rounded twice and doublings that overflow a
# double do not. There the arithmetic moves to SSE2, which computes in binary64
# itself; the program then needs a processor with SSE2 (Pentium 4 or later).
# FLT_EVAL_METHOD tells, with the packager's flags and ours, whether a double
# expression is evaluated as a double (0 or 1); a build where it is not stops.
include(CheckCXXSourceCompiles)
set(rectangle_fp_flags $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-fno-fast-math -ffp-contract=off>)
set(rectangle_binary64_check [[
#include <cfloat>
#if !defined(FLT_EVAL_METHOD) || (FLT_EVAL_METHOD != 0 && FLT_EVAL_METHOD != 1)
#error "double expressions are evaluated with more precision than a double"
#endif
int main() { return 0; }
]])
check_cxx_source_compiles("${rectangle_binary64_check}" RECTANGLE_DOUBLE_IS_BINARY64)
if(NOT RECTANGLE_DOUBLE_IS_BINARY64 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(CMAKE_REQUIRED_FLAGS "-msse2 -mfpmath=sse")
  check_cxx_source_compiles("${rectangle_binary64_check}" RECTANGLE_DOUBLE_IS_BINARY64_WITH_SSE2)
  unset(CMAKE_REQUIRED_FLAGS)
  if(RECTANGLE_DOUBLE_IS_BINARY64_WITH_SSE2)
    list(APPEND rectangle_fp_flags -msse2 -mfpmath=sse)
    message(STATUS "Floating-point arithmetic on SSE2, not x87: "
                   "the program needs a processor with SSE2 (Pentium 4 or later)")
  endif()
endif()
if(NOT RECTANGLE_DOUBLE_IS_BINARY64 AND NOT RECTANGLE_DOUBLE_IS_BINARY64_WITH_SSE2)
  message(FATAL_ERROR "This compiler evaluates double expressions with more precision "
                      "than a double (FLT_EVAL_METHOD), so the results would be rounded "
                      "twice. Build for a target with binary64 arithmetic.")
endif()

function(rectangle_exact_arithmetic target)
  target_compile_options(${target} PUBLIC ${rectangle_fp_flags})
endfunction()
