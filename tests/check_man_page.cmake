# Renders the manual page with every warning on; any warning fails. With
# man-db's man, groff renders it (--warnings); otherwise mandoc checks it
# (-T lint -W all), as on systems whose man is mandoc's (Alpine). With
# neither, the test skips and says so. MAN and MANDOC are what the configure
# found, PAGE the page.
set(how "")
if(MAN)
  execute_process(
    COMMAND ${MAN} --version
    RESULT_VARIABLE result
    OUTPUT_VARIABLE version
    ERROR_QUIET)
  if(result EQUAL 0 AND version MATCHES "^man ")
    set(how man-db)
  endif()
endif()
if(NOT how AND MANDOC)
  set(how mandoc)
endif()
if(how STREQUAL "man-db")
  execute_process(
    COMMAND ${MAN} --warnings -E UTF-8 -l ${PAGE}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE rendered
    ERROR_VARIABLE warnings)
  set(checker "man (man-db)")
elseif(how STREQUAL "mandoc")
  execute_process(
    COMMAND ${MANDOC} -T lint -W all ${PAGE}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE lint
    ERROR_VARIABLE lint_errors)
  set(warnings "${lint}${lint_errors}")
  if(result EQUAL 0)
    execute_process(
      COMMAND ${MANDOC} -T ascii -O width=200 ${PAGE}
      RESULT_VARIABLE result
      OUTPUT_VARIABLE rendered
      ERROR_VARIABLE render_errors)
    string(APPEND warnings "${render_errors}")
    # Bold is a character, a backspace and the character again.
    string(ASCII 8 backspace)
    string(REGEX REPLACE ".${backspace}" "" rendered "${rendered}")
  endif()
  set(checker "mandoc")
else()
  message("neither man-db's man nor mandoc was found when the tests were configured "
          "(Debian: man-db; Alpine: mandoc): the manual page was not checked")
  return()
endif()
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${checker} exited with ${result}:\n${warnings}")
endif()
if(NOT rendered MATCHES "EXIT STATUS")
  message(FATAL_ERROR "the page rendered without its sections:\n${rendered}")
endif()
message("checked with ${checker}")
