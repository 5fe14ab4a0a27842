# RECTANGLE_HARDENING: the hardening a distribution's build flags give, on
# the program's own targets, for a build whose flags do not (the release
# preset's, on the environment's CXXFLAGS and LDFLAGS): fortified C library
# calls (level 2, whatever level the flags asked for), a stack protector,
# stack clash protection, control-flow protection where the target has it,
# a position-independent executable, and full RELRO. Each option is used
# only where the compiler or linker takes it. Off by default: a packager's
# own flags decide.
include_guard(GLOBAL)
option(RECTANGLE_HARDENING "Harden the program: fortify, stack protection, PIE, full RELRO" OFF)
add_library(rectangle_hardening INTERFACE)
if(RECTANGLE_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckCXXCompilerFlag)
  include(CheckLinkerFlag)
  include(CheckPIESupported)
  target_compile_options(rectangle_hardening INTERFACE -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "RECTANGLE_HAS${flag}" name)
    check_cxx_compiler_flag(${flag} ${name})
    if(${name})
      target_compile_options(rectangle_hardening INTERFACE ${flag})
    endif()
  endforeach()
  check_linker_flag(CXX "LINKER:-z,relro,-z,now" RECTANGLE_HAS_FULL_RELRO)
  if(RECTANGLE_HAS_FULL_RELRO)
    target_link_options(rectangle_hardening INTERFACE "LINKER:-z,relro,-z,now")
  endif()
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
