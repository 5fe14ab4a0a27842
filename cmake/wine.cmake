# How the project runs Windows programs: Debian's Wine 8 (wine64), with its
# prefix (its C: drive and registry) in the build folder, so that nothing
# lands in the home directory; it is made on the first run. Wine's
# debugging messages, its desktop-menu helper and the .NET and HTML engines
# it would offer to install are all switched off. The one place for these:
# the cross-windows toolchain takes its emulator from here, the Windows
# tests their Wine server, and bench/windows-reading prints them, run in the
# build folder (which script mode takes as CMAKE_BINARY_DIR):
#
#   cd <build> && cmake -P <source>/cmake/wine.cmake
set(RECTANGLE_WINE_ENVIRONMENT
    /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
    "WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=")
set(RECTANGLE_WINE /usr/lib/wine/wine64)
set(RECTANGLE_WINESERVER /usr/lib/wine/wineserver64)
if(CMAKE_SCRIPT_MODE_FILE)
  # One word a line: the environment, then wine, then wineserver.
  list(JOIN RECTANGLE_WINE_ENVIRONMENT "\n" words)
  message("${words}\n${RECTANGLE_WINE}\n${RECTANGLE_WINESERVER}")
endif()
