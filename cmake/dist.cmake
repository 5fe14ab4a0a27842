# The `dist` target: the source tarball and its checksum (sha256sum's
# format), in the build folder. From the commit that made release <version>
# it is rectangle-<version>.tar.gz; from any later commit, it is the
# snapshot's, rectangle-<version>+<n>.g<commit>.tar.gz, <n> commits after the
# release (tree_version.cmake says how it finds the release's commit). It
# needs git 2.38 or later, and gzip. It holds the commit checked out, as `git archive` writes it: one
# folder named as the tarball, every entry with the commit's time, and gzip
# without a name or time, so that every clone of one commit makes the same
# bytes. Building and testing what it holds needs no git. debian/ is left
# out (.gitattributes): Debian's packaging goes beside the tarball, not in
# it. A tree that is not a git clone (a tarball) has no `dist`.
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
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
          -DOUTPUT_DIR=${CMAKE_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/dist_script.cmake
  COMMENT "Making the source tarball of the commit checked out"
  VERBATIM)
