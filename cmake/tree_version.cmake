# The version a tree of the project says it is, one string for the
# program's --version, the Windows program's version resource, the
# Windows zip's name and the release tarball's name:
#   - a release tarball's: its .tarball-version, which `dist` writes;
#   - a git clone's: the release's version at the commit that made it, and
#     <release>+<n>.g<commit> n commits after it (1.6.0+82.gcef10ac), which
#     Debian sorts after the release and before the next;
#   - any other tree's (files without git, or a shallow clone that cannot
#     count its commits since the release): the release's.
# The release's commit is the tag v<release> where the clone has it, else
# the commit that wrote the release's heading into NEWS.
#
# Included, it defines rectangle_release_of(), rectangle_tree_version() and
# rectangle_version_of_tree(). Run as a script, it prints the version of the
# tree it is in, or of SOURCE_DIR, or with WHAT=release the release that the
# tree's CMakeLists.txt names; the CI's scripts read both here, and nowhere
# else:
#   cmake -P cmake/tree_version.cmake
#   cmake -DSOURCE_DIR=<tree> -DWHAT=release -P cmake/tree_version.cmake

# rectangle_release_of(<variable> <source dir>): the release that the
# tree's CMakeLists.txt names in its project().
function(rectangle_release_of variable source_dir)
  file(STRINGS ${source_dir}/CMakeLists.txt release REGEX "^  VERSION [0-9.]+$" LIMIT_COUNT 1)
  string(REGEX REPLACE "^  VERSION " "" release "${release}")
  if(NOT release)
    message(FATAL_ERROR "No version in ${source_dir}/CMakeLists.txt")
  endif()
  set(${variable} ${release} PARENT_SCOPE)
endfunction()

# rectangle_tree_version(<variable> <source dir> <release> <git or "">):
# <variable> is set to the version, and <variable>_COMMITS to the commits
# since the release (0 for the release); <variable>_WHY, where it is set,
# says why a clone names the release alone.
function(rectangle_tree_version variable source_dir release git)
  set(version ${release})
  set(commits 0)
  set(why "")
  if(EXISTS ${source_dir}/.tarball-version)
    file(STRINGS ${source_dir}/.tarball-version version LIMIT_COUNT 1)
    # What a file outside the clone says goes into a header and a resource
    # script: only a version of this release's form is taken. The release
    # is compared as it is, character for character, and only what follows
    # it is read as a pattern, so that no character of the release (its
    # dots) can stand for another.
    string(LENGTH "${release}" length)
    string(LENGTH "${version}" whole)
    set(head "")
    set(rest "")
    if(whole GREATER_EQUAL length)
      string(SUBSTRING "${version}" 0 ${length} head)
      string(SUBSTRING "${version}" ${length} -1 rest)
    endif()
    set(taken FALSE)
    if("${head}" STREQUAL "${release}" AND "${rest}" MATCHES "^(\\+([0-9]+)\\.g[0-9a-f]+)?$")
      set(taken TRUE)
    endif()
    if(NOT taken)
      message(FATAL_ERROR "${source_dir}/.tarball-version says \"${version}\", which is not "
                          "release ${release} or a snapshot after it (${release}+<n>.g<commit>)")
    endif()
    if(CMAKE_MATCH_2)
      set(commits ${CMAKE_MATCH_2})
    endif()
  elseif(EXISTS ${source_dir}/.git AND git)
    execute_process(
      COMMAND ${git} -C ${source_dir} rev-parse --quiet --verify refs/tags/v${release}^{commit}
      OUTPUT_VARIABLE made
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE no_tag)
    if(no_tag)
      execute_process(
        COMMAND ${git} -C ${source_dir} rev-parse --is-shallow-repository
        OUTPUT_VARIABLE shallow
        OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(shallow STREQUAL "true")
        set(made "")
        string(CONCAT why "a shallow clone without the tag v${release}: its history cannot "
                      "tell which commit made release ${release}")
      else()
        execute_process(
          COMMAND ${git} -C ${source_dir} log --format=%H
                  "-S* Noteworthy changes in release ${release} (" -- NEWS
          OUTPUT_VARIABLE writers
          OUTPUT_STRIP_TRAILING_WHITESPACE)
        string(REGEX REPLACE ".*\n" "" made "${writers}")
        if(NOT made)
          string(CONCAT why "no commit of this clone wrote release ${release}'s heading into "
                        "NEWS, and there is no tag v${release}")
        endif()
      endif()
    endif()
    if(made)
      execute_process(
        COMMAND ${git} -C ${source_dir} rev-list --count ${made}..HEAD
        OUTPUT_VARIABLE commits
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      if(NOT commits EQUAL 0)
        execute_process(
          COMMAND ${git} -C ${source_dir} rev-parse --short=7 HEAD
          OUTPUT_VARIABLE commit
          OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set(version ${release}+${commits}.g${commit})
      endif()
    endif()
  endif()
  set(${variable} ${version} PARENT_SCOPE)
  set(${variable}_COMMITS ${commits} PARENT_SCOPE)
  set(${variable}_WHY "${why}" PARENT_SCOPE)
endfunction()

# rectangle_version_of_tree(<variable> <source dir>): the same for a tree
# outside the build at hand, its release read from its CMakeLists.txt and
# git found on the PATH.
function(rectangle_version_of_tree variable source_dir)
  rectangle_release_of(release ${source_dir})
  find_program(RECTANGLE_GIT_FOR_VERSION git)
  rectangle_tree_version(version ${source_dir} ${release} "${RECTANGLE_GIT_FOR_VERSION}")
  set(${variable} ${version} PARENT_SCOPE)
  set(${variable}_COMMITS ${version_COMMITS} PARENT_SCOPE)
  set(${variable}_WHY "${version_WHY}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED SOURCE_DIR)
    set(source_dir ${SOURCE_DIR})
  else()
    get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
  endif()
  if(WHAT STREQUAL "release")
    rectangle_release_of(version ${source_dir})
  else()
    rectangle_version_of_tree(version ${source_dir})
    if(version_WHY)
      message(WARNING "${version_WHY}: the tree says release ${version}")
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${version})
endif()
