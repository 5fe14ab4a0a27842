include_guard(GLOBAL)
include(CheckLinkerFlag)

# Links only the libraries the program calls into: the C++ runtime is left
# out, since the program uses nothing of it, and so is not loaded at startup.
check_linker_flag(CXX "LINKER:--as-needed" RECTANGLE_LINKER_HAS_AS_NEEDED)
function(rectangle_lean_link target)
  if(RECTANGLE_LINKER_HAS_AS_NEEDED)
    target_link_options(${target} PRIVATE LINKER:--as-needed)
  endif()
endfunction()
