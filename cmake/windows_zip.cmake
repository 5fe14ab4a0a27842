# The `windows-zip` target: see windows_zip_script.cmake beside this file.
find_program(RECTANGLE_MAN_FOR_ZIP man)
find_program(RECTANGLE_ZIP zip)
if(NOT RECTANGLE_MAN_FOR_ZIP OR NOT RECTANGLE_ZIP)
  message(STATUS "No man to render the manual page with, or no zip (Debian packages man-db, "
                 "zip): no windows-zip target")
  return()
endif()
set(rectangle_zip ${CMAKE_BINARY_DIR}/rectangle-${RECTANGLE_VERSION}-windows-x64.zip)
add_custom_command(
  OUTPUT ${rectangle_zip}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:rectangle> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DMAN=${RECTANGLE_MAN_FOR_ZIP} -DZIP_PROGRAM=${RECTANGLE_ZIP} -DZIP=${rectangle_zip} -P
          ${PROJECT_SOURCE_DIR}/cmake/windows_zip_script.cmake
  DEPENDS rectangle ${PROJECT_SOURCE_DIR}/cmake/windows_zip_script.cmake
          ${PROJECT_SOURCE_DIR}/windows/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/man/rectangle.1 ${PROJECT_SOURCE_DIR}/NEWS
  COMMENT "Making ${rectangle_zip}"
  VERBATIM)
add_custom_target(windows-zip DEPENDS ${rectangle_zip})
