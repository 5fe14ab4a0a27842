# The `dist` target: the release tarball rectangle-<version>.tar.gz and its
# checksum, rectangle-<version>.tar.gz.sha256 (sha256sum's format), in the
# build folder. It holds the commit checked out, as `git archive` writes it:
# one folder rectangle-<version>/, every entry with the commit's time, and
# gzip without a name or time, so that every clone of one commit makes the
# same bytes. Building and testing what it holds needs no git. debian/ is
# left out (.gitattributes): Debian's packaging goes beside the tarball, not
# in it. A tree that is not a git clone (a tarball) has no `dist`.
if(NOT PROJECT_IS_TOP_LEVEL OR NOT EXISTS ${PROJECT_SOURCE_DIR}/.git)
  return()
endif()
find_package(Git QUIET)
find_program(RECTANGLE_GZIP gzip)
if(NOT GIT_FOUND OR NOT RECTANGLE_GZIP)
  message(STATUS "No git or no gzip: no dist target")
  return()
endif()
add_custom_target(
  dist
  COMMAND ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE} -DGZIP=${RECTANGLE_GZIP}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DNAME=${PROJECT_NAME}-${PROJECT_VERSION}
          -DOUTPUT_DIR=${CMAKE_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/dist_archive.cmake
  COMMENT "Making ${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz"
  VERBATIM)
