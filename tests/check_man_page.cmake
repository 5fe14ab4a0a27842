# Renders the manual page with every groff warning on; any warning fails.
if(NOT MAN)
  message("man was not found when the tests were configured (Debian package man-db): "
          "the manual page was not checked")
  return()
endif()
execute_process(
  COMMAND ${MAN} --warnings -E UTF-8 -l ${PAGE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE rendered
  ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man exited with ${result}:\n${warnings}")
endif()
if(NOT rendered MATCHES "EXIT STATUS")
  message(FATAL_ERROR "the page rendered without its sections:\n${rendered}")
endif()
