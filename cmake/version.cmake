# RECTANGLE_VERSION, the version this tree says it is, and
# RECTANGLE_VERSION_COMMITS, its commits since the release
# (tree_version.cmake says how they are found). In a git clone the configure
# runs again when the clone's HEAD moves (its reflog grows with each commit,
# checkout and reset), so that a build never says an earlier commit's
# version.
include(${CMAKE_CURRENT_LIST_DIR}/tree_version.cmake)
set(rectangle_git "")
if(EXISTS ${PROJECT_SOURCE_DIR}/.git AND NOT EXISTS ${PROJECT_SOURCE_DIR}/.tarball-version)
  find_package(Git QUIET)
  if(GIT_FOUND)
    set(rectangle_git ${GIT_EXECUTABLE})
    foreach(file IN ITEMS HEAD logs/HEAD)
      # (Relative to the tree where git gives it so, as git before 2.31
      # always does.)
      execute_process(
        COMMAND ${rectangle_git} -C ${PROJECT_SOURCE_DIR} rev-parse --git-path ${file}
        OUTPUT_VARIABLE path
        OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(path AND NOT IS_ABSOLUTE "${path}")
        set(path ${PROJECT_SOURCE_DIR}/${path})
      endif()
      if(path AND EXISTS "${path}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
      endif()
    endforeach()
  else()
    message(WARNING "No git: a build of this clone says release ${PROJECT_VERSION}, "
                    "whichever commit is checked out")
  endif()
endif()
rectangle_tree_version(RECTANGLE_VERSION ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} "${rectangle_git}")
if(RECTANGLE_VERSION_WHY)
  message(WARNING "${RECTANGLE_VERSION_WHY}: a build of it says release ${PROJECT_VERSION}")
endif()
message(STATUS "rectangle ${RECTANGLE_VERSION}")
