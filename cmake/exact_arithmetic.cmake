# Each floating-point operation of a target that calls
# rectangle_exact_arithmetic(), and of everything that links it, is one IEEE
# binary64 operation with its own rounding, on subnormal numbers too,
# whatever optimisation flags a packager puts into CMAKE_CXX_FLAGS or
# CMAKE_EXE_LINKER_FLAGS (-O3, -march=native, -ffast-math,
# -funsafe-math-optimizations, -Ofast): no fused multiply-add, no
# reassociation, no assumption that NaNs, infinities or signed zeros do not
# occur. Target options come after those on the command line, and the later
# option wins.
#
# The link needs it as much as the compile: GCC and clang link crtfastmath.o
# into a program whose link line carries -ffast-math,
# -funsafe-math-optimizations or -Ofast, and that object sets the processor
# to flush subnormal numbers to zero before main runs (1e-310 * 1e304 is then
# 0). CMake passes CMAKE_CXX_FLAGS to the link too, so the link gets
# -fno-fast-math -fno-unsafe-math-optimizations after them, and, when the last
# optimisation level of the build's flags is -Ofast, -O3 (-Ofast without the
# fast math), since only a later level drops the object after -Ofast.
#
# 32-bit x86 computes on the x87 unit by default, in a wider range and with a
# 64-bit significand: products are rounded twice and doublings that overflow a
# double do not. There the arithmetic moves to SSE2, which computes in binary64
# itself; the program then needs a processor with SSE2 (Pentium 4 or later).
#
# What cannot be undone stops the configure with the reason: a compile whose
# macros still say fast math, a double expression evaluated wider than a
# double (FLT_EVAL_METHOD), and, where the configure can run what it builds,
# a linked program that flushes subnormal numbers to zero.
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)
include(CheckCXXSourceRuns)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^wasm")
  # WebAssembly has no floating-point exception flags, and clang refuses the
  # trapping-math model that -fno-unsafe-math-optimizations also turns on;
  # there the negations it is made of come one by one, without that one.
  set(rectangle_fp_flags -fno-fast-math -fno-associative-math -fno-reciprocal-math -fsigned-zeros
                         -fno-finite-math-only -ffp-contract=off)
  set(rectangle_fp_link_flags -fno-fast-math)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(rectangle_fp_flags -fno-fast-math -fno-unsafe-math-optimizations -ffp-contract=off)
  set(rectangle_fp_link_flags -fno-fast-math -fno-unsafe-math-optimizations)
else()
  set(rectangle_fp_flags "")
  set(rectangle_fp_link_flags "")
endif()

# The flags a configuration's compile and link lines carry before the
# targets' own, and the optimisation level that counts among them (the last).
function(rectangle_last_optimisation_level config out)
  string(TOUPPER "${config}" upper)
  # In the order of a link line: the compile flags, then the linker's.
  separate_arguments(
    words UNIX_COMMAND
    "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}} ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${upper}}"
  )
  set(level "")
  foreach(word IN LISTS words)
    if(word MATCHES "^-O")
      set(level "${word}")
    endif()
  endforeach()
  set(${out} "${level}" PARENT_SCOPE)
endfunction()

if(rectangle_fp_link_flags)
  get_property(rectangle_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(rectangle_multi_config)
    set(rectangle_configs ${CMAKE_CONFIGURATION_TYPES})
  else()
    set(rectangle_configs "${CMAKE_BUILD_TYPE}")
  endif()
  foreach(config IN LISTS rectangle_configs)
    rectangle_last_optimisation_level("${config}" level)
    if(level STREQUAL "-Ofast")
      if(rectangle_multi_config)
        list(APPEND rectangle_fp_link_flags "$<$<CONFIG:${config}>:-O3>")
      else()
        list(APPEND rectangle_fp_link_flags -O3)
      endif()
    endif()
  endforeach()
endif()

# Each check's result is cached under a name that changes with everything it
# tests (the compiler, the build's flags and ours, its own source), so that
# a reconfigure with other flags checks them again, and a result cached for
# other flags is never taken for these.
function(rectangle_check_name base source out)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" upper)
  string(
    MD5 key
    "${CMAKE_CXX_COMPILER}|${CMAKE_CXX_COMPILER_VERSION}|${CMAKE_CXX_FLAGS}|${CMAKE_CXX_FLAGS_${upper}}|${CMAKE_EXE_LINKER_FLAGS}|${CMAKE_EXE_LINKER_FLAGS_${upper}}|${CMAKE_REQUIRED_FLAGS}|${CMAKE_REQUIRED_LINK_OPTIONS}|${source}"
  )
  string(SUBSTRING "${key}" 0 12 key)
  set(${out} ${base}_${key} PARENT_SCOPE)
endfunction()

set(rectangle_fp_check [[
#include <cfloat>
#if !defined(FLT_EVAL_METHOD) || (FLT_EVAL_METHOD != 0 && FLT_EVAL_METHOD != 1)
#error "double expressions are evaluated with more precision than a double"
#endif
int main() { return 0; }
]])
set(CMAKE_TRY_COMPILE_CONFIGURATION "${CMAKE_BUILD_TYPE}")
list(JOIN rectangle_fp_flags " " CMAKE_REQUIRED_FLAGS)
rectangle_check_name(RECTANGLE_DOUBLE_IS_BINARY64 "${rectangle_fp_check}" binary64)
check_cxx_source_compiles("${rectangle_fp_check}" ${binary64})
if(NOT ${binary64} AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  string(APPEND CMAKE_REQUIRED_FLAGS " -msse2 -mfpmath=sse")
  rectangle_check_name(RECTANGLE_DOUBLE_IS_BINARY64_WITH_SSE2 "${rectangle_fp_check}" with_sse2)
  check_cxx_source_compiles("${rectangle_fp_check}" ${with_sse2})
  if(${with_sse2})
    list(APPEND rectangle_fp_flags -msse2 -mfpmath=sse)
    set(binary64 ${with_sse2})
    message(STATUS "Floating-point arithmetic on SSE2, not x87: "
                   "the program needs a processor with SSE2 (Pentium 4 or later)")
  endif()
endif()
if(NOT ${binary64})
  message(FATAL_ERROR "This compiler evaluates double expressions with more precision "
                      "than a double (FLT_EVAL_METHOD), so the results would be rounded "
                      "twice. Build for a target with binary64 arithmetic.")
endif()

# The compile with the build's flags and ours: none of the fast-math
# assumptions may be left (GCC and clang announce them in these macros).
set(rectangle_fast_math_check [[
#if defined(__FAST_MATH__) || defined(__NO_SIGNED_ZEROS__) || defined(__RECIPROCAL_MATH__)
#error "fast math is still on"
#elif defined(__ASSOCIATIVE_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error "fast math is still on"
#endif
int main() { return 0; }
]])
rectangle_check_name(RECTANGLE_NO_FAST_MATH "${rectangle_fast_math_check}" no_fast_math)
check_cxx_source_compiles("${rectangle_fast_math_check}" ${no_fast_math})
list(JOIN rectangle_fp_flags " " rectangle_fp_words)
list(JOIN rectangle_fp_link_flags " " rectangle_fp_link_words)
if(NOT ${no_fast_math})
  message(FATAL_ERROR "The compiler flags (CMAKE_CXX_FLAGS: \"${CMAKE_CXX_FLAGS}\") assume, "
                      "even after ${rectangle_fp_words}, that no NaN, infinity, signed zero "
                      "or rounding matters: the program's results would be wrong. Remove the "
                      "fast-math option.")
endif()

# The linked program with the build's flags and ours: subnormal numbers must
# survive a product and a sum, so nothing linked in (crtfastmath.o, or an
# option that sets the processor's flush-to-zero or denormals-are-zero mode)
# may change the processor's arithmetic before main runs.
# It links as the program does, without the C++ runtime where the linker can
# leave it out (a C library with no C++ runtime of its own, as musl here).
# A program that does not build, or does not run to its end, is no answer:
# the configure stops and says which, with what the compiler or the program
# said.
if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
  include(${CMAKE_CURRENT_LIST_DIR}/lean_link.cmake)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${rectangle_fp_link_flags})
  if(RECTANGLE_LINKER_HAS_AS_NEEDED)
    list(APPEND CMAKE_REQUIRED_LINK_OPTIONS "LINKER:--as-needed")
  endif()
  set(rectangle_subnormal_check [[
volatile double tiny = 4.9406564584124654e-324;
volatile double large = 1e304;
int main() {
  const double product = tiny * large;
  const double sum = tiny + tiny;
  return product > 4.9e-20 && product < 5.0e-20 && sum > tiny ? 0 : 1;
}
]])
  rectangle_check_name(RECTANGLE_KEEPS_SUBNORMALS "${rectangle_subnormal_check}" keeps_subnormals)
  if(NOT ${keeps_subnormals})
    set(check_dir ${CMAKE_BINARY_DIR}/CMakeFiles/rectangle_keeps_subnormals)
    file(WRITE ${check_dir}/check.cpp "${rectangle_subnormal_check}")
    separate_arguments(check_flags UNIX_COMMAND "${CMAKE_REQUIRED_FLAGS}")
    try_run(
      run_result compile_result ${check_dir}/build
      ${check_dir}/check.cpp
      COMPILE_DEFINITIONS ${check_flags}
      LINK_OPTIONS ${CMAKE_REQUIRED_LINK_OPTIONS}
      COMPILE_OUTPUT_VARIABLE compile_output
      RUN_OUTPUT_VARIABLE run_output)
    set(flags "CMAKE_CXX_FLAGS: \"${CMAKE_CXX_FLAGS}\", CMAKE_EXE_LINKER_FLAGS: \"${CMAKE_EXE_LINKER_FLAGS}\"")
    if(NOT compile_result)
      message(FATAL_ERROR "A program does not build with these flags (${flags}), so the "
                          "configure cannot check that it keeps subnormal numbers:\n"
                          "${compile_output}")
    elseif(run_result STREQUAL "1")
      message(FATAL_ERROR "A program linked with these flags (${flags}) flushes subnormal "
                          "numbers to zero, even with ${rectangle_fp_link_words} on its link "
                          "line: 1e-310 times 1e304 would be 0. Remove the option that sets "
                          "flush-to-zero or denormals-are-zero.")
    elseif(NOT run_result STREQUAL "0")
      if(run_result STREQUAL "FAILED_TO_RUN")
        set(ending "was stopped (it crashed, or could not be started)")
      else()
        set(ending "ended with status ${run_result}")
      endif()
      # Relative relocations packed as DT_RELR need a C library that reads
      # them (glibc 2.36, musl 1.2.4): an older one starts such a program
      # with its relocations undone, and it crashes at once. The same check
      # linked without the flag tells whether that is the cause here.
      set(cause "")
      set(packed "-Wl,-z,pack-relative-relocs|,-z,pack-relative-relocs|-z pack-relative-relocs")
      if(CMAKE_EXE_LINKER_FLAGS MATCHES "${packed}")
        string(REGEX REPLACE "${packed}" "" unpacked "${CMAKE_EXE_LINKER_FLAGS}")
        set(saved_linker_flags "${CMAKE_EXE_LINKER_FLAGS}")
        set(CMAKE_EXE_LINKER_FLAGS "${unpacked}")
        try_run(
          unpacked_result unpacked_compile ${check_dir}/unpacked
          ${check_dir}/check.cpp
          COMPILE_DEFINITIONS ${check_flags}
          LINK_OPTIONS ${CMAKE_REQUIRED_LINK_OPTIONS})
        set(CMAKE_EXE_LINKER_FLAGS "${saved_linker_flags}")
        if(unpacked_compile AND unpacked_result STREQUAL "0")
          if(RECTANGLE_C_LIBRARY)
            set(library "${RECTANGLE_C_LIBRARY}, this build's C library,")
          else()
            set(library "this build's C library")
          endif()
          string(CONCAT cause "Linked without -z pack-relative-relocs it runs: ${library} "
                        "cannot start a program whose relative relocations are packed "
                        "(DT_RELR, read by musl from 1.2.4 and glibc from 2.36). Leave "
                        "-Wl,-z,pack-relative-relocs out of the linker flags. ")
        endif()
      endif()
      message(FATAL_ERROR "The program built with these flags (${flags}) does not run: it "
                          "${ending} before it could check that subnormal numbers survive. "
                          "${cause}${run_output}")
    endif()
    set(${keeps_subnormals} 1 CACHE INTERNAL "Subnormal numbers survive a program's start")
  endif()
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_TRY_COMPILE_CONFIGURATION)

function(rectangle_exact_arithmetic target)
  target_compile_options(${target} PUBLIC ${rectangle_fp_flags})
  target_link_options(${target} PUBLIC ${rectangle_fp_link_flags})
endfunction()
