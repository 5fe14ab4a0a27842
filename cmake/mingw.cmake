# What the project's own targets need from mingw-w64 on Windows, as the
# interface target rectangle_mingw that each of them links (empty
# elsewhere): the C99 conversions of mingw-w64's own stdio, not those of the
# Microsoft C runtime (which write wrong digits past the seventeenth and
# read fewer forms of number); the compiler's runtime linked in, so that the
# programs need no DLL beyond those every Windows has; and no link time
# stamp in them, so that two builds are the same bytes. A release build is
# stripped by the linker: the runtime's static libraries bring debugging
# sections that would make up four fifths of the program, and binutils'
# strip would stamp the current time into it.
add_library(rectangle_mingw INTERFACE)
if(MINGW)
  target_compile_definitions(rectangle_mingw INTERFACE __USE_MINGW_ANSI_STDIO=1)
  target_link_options(rectangle_mingw INTERFACE -static LINKER:--no-insert-timestamp
                      $<$<CONFIG:Release,MinSizeRel>:LINKER:--strip-all>)
endif()
