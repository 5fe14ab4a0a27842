# `format-check` fails when a C++ file differs from what .clang-format makes
# of it; `format` rewrites them in place. Without clang-format both fail,
# saying what to install.
find_program(RECTANGLE_CLANG_FORMAT NAMES clang-format clang-format-14)
if(RECTANGLE_CLANG_FORMAT)
  file(GLOB_RECURSE rectangle_cxx_files CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
       ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h)
  add_custom_target(
    format-check
    COMMAND ${RECTANGLE_CLANG_FORMAT} --dry-run -Werror ${rectangle_cxx_files}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Checking the formatting of the C++ sources"
    VERBATIM)
  add_custom_target(
    format
    COMMAND ${RECTANGLE_CLANG_FORMAT} -i ${rectangle_cxx_files}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
else()
  foreach(target IN ITEMS format format-check)
    add_custom_target(
      ${target}
      COMMAND ${CMAKE_COMMAND} -E echo
              "clang-format was not found: install it (Debian: clang-format, Fedora: clang-tools-extra, Arch: clang, Alpine: clang-extra-tools), or name it with -DRECTANGLE_CLANG_FORMAT=PATH"
      COMMAND ${CMAKE_COMMAND} -E false
      VERBATIM)
  endforeach()
endif()
