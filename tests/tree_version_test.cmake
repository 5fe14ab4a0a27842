# The version each kind of tree says it is, from throw-away trees under
# WORK that hold this project's cmake/tree_version.cmake and a CMakeLists.txt
# naming the release this tree names (SOURCE is this tree):
#   KIND=tarball  a tree without git, and release tarballs' .tarball-version
#                 files, good and bad;
#   KIND=clone    git clones (GIT, found by the configure): before and at the
#                 commit that writes the release's NEWS heading, after it,
#                 after the heading is taken out and written again, at and
#                 after a tag of the release, and a shallow clone. Without
#                 git it skips and says so.
# Each snapshot's expected version is spelt here from git's full commit
# name, not with the short name the version is made of.
include(${SOURCE}/cmake/tree_version.cmake)
rectangle_release_of(release ${SOURCE})

function(expect what got want)
  if(got STREQUAL want)
    message(STATUS "ok: ${what}: ${got}")
  else()
    message(SEND_ERROR "${what}: \"${got}\", not \"${want}\"")
  endif()
endfunction()

# A tree with the release's CMakeLists.txt line and the script.
function(make_tree tree)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/cmake)
  file(COPY ${SOURCE}/cmake/tree_version.cmake DESTINATION ${tree}/cmake)
  file(WRITE ${tree}/CMakeLists.txt "project(rectangle\n  VERSION ${release}\n  LANGUAGES CXX)\n")
endfunction()

# The tree's version as its script prints it, and its warnings and errors
# with CMake's line wrapping undone.
function(printed tree variable)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -P ${tree}/cmake/tree_version.cmake
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  set(${variable} "${out}" PARENT_SCOPE)
  set(${variable}_STATUS "${status}" PARENT_SCOPE)
  set(${variable}_ERR "${err}" PARENT_SCOPE)
endfunction()

if(KIND STREQUAL "tarball")
  set(tree ${WORK}/tarball)
  make_tree(${tree})
  printed(${tree} plain)
  expect("files without git or .tarball-version" "${plain}" "${release}")

  foreach(taken IN ITEMS "${release}" "${release}+12.gabc1234" "${release}+1.g0123456789abcdef")
    file(WRITE ${tree}/.tarball-version "${taken}\n")
    printed(${tree} version)
    expect(".tarball-version ${taken}" "${version}" "${taken}")
  endforeach()
  rectangle_tree_version(version ${tree} ${release} "")
  expect("commits since the release, from .tarball-version" "${version_COMMITS}" 1)

  # What such a file may not bring into a header: another release, a
  # snapshot whose commit is not hexadecimal, quotes, a line break, text
  # around a version.
  # (A release whose dots are other characters: the release is no pattern.)
  string(REPLACE "." "\"" quoted "${release}")
  foreach(refused IN ITEMS "9${release}" "${release}+1.gxyz" "${release}+.g123" "${release}\"" "${quoted}"
                           "${release}\\n#define X" " ${release}" "${release}+1.g12 x" "")
    file(WRITE ${tree}/.tarball-version "${refused}\n")
    printed(${tree} version)
    if(version_STATUS EQUAL 0 OR NOT version_ERR MATCHES "which is not release ${release}")
      message(SEND_ERROR ".tarball-version \"${refused}\" was taken: \"${version}\" "
                         "(status ${version_STATUS}) ${version_ERR}")
    else()
      message(STATUS "ok: .tarball-version \"${refused}\" refused")
    endif()
  endforeach()
elseif(KIND STREQUAL "clone")
  if(NOT GIT)
    message(STATUS "git was not found when the tests were configured: no clone was tried")
    return()
  endif()
  set(repo ${WORK}/clone)
  make_tree(${repo})
  include(${SOURCE}/tests/support/scratch_clone.cmake)
  function(git)
    scratch_git(${repo} ${ARGN})
    set(git_out "${git_out}" PARENT_SCOPE)
  endfunction()
  function(commit news)
    file(WRITE ${repo}/NEWS "${news}")
    git(add -A)
    git(commit -q --allow-empty -m change)
  endfunction()
  function(snapshot variable commits)
    git(rev-parse HEAD)
    string(SUBSTRING "${git_out}" 0 7 short)
    set(${variable} "${release}+${commits}.g${short}" PARENT_SCOPE)
  endfunction()
  set(heading "* Noteworthy changes in release ${release} (2027-01-03) [stable]\n")

  git(-c init.defaultBranch=main init -q)
  commit("* Noteworthy changes in release ?.? (????-??-??) [?]\n")
  printed(${repo} version)
  expect("a clone before the release's commit" "${version}" "${release}")
  if(NOT version_ERR MATCHES "no commit of this clone wrote release ${release}'s heading")
    message(SEND_ERROR "a clone before the release's commit does not say why: ${version_ERR}")
  endif()

  commit("${heading}")
  printed(${repo} version)
  expect("the commit that writes the release's heading" "${version}" "${release}")
  commit("${heading}more\n")
  commit("${heading}more and more\n")
  printed(${repo} version)
  snapshot(want 2)
  expect("two commits after it" "${version}" "${want}")
  rectangle_tree_version(version ${repo} ${release} ${GIT})
  expect("commits since the release, from the clone" "${version_COMMITS}" 2)

  # A heading taken out and written again: the release is still the commit
  # that wrote it first.
  commit("* Noteworthy changes in release ?.? (????-??-??) [?]\n")
  commit("${heading}written again\n")
  printed(${repo} version)
  snapshot(want 4)
  expect("the heading written again, two commits later" "${version}" "${want}")

  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${scratch_git_env} ${GIT} clone -q --depth 1
                          file://${repo} ${WORK}/shallow COMMAND_ERROR_IS_FATAL ANY)
  printed(${WORK}/shallow version)
  expect("a shallow clone" "${version}" "${release}")
  if(NOT version_ERR MATCHES "a shallow clone without the tag v${release}")
    message(SEND_ERROR "a shallow clone does not say why it names the release: ${version_ERR}")
  endif()
  file(REMOVE_RECURSE ${WORK}/shallow)

  # A tag of the release says which commit made it, over NEWS.
  git(tag v${release})
  printed(${repo} version)
  expect("the tagged commit" "${version}" "${release}")
  commit("${heading}yet more\n")
  printed(${repo} version)
  snapshot(want 1)
  expect("a commit after the tag" "${version}" "${want}")
  file(REMOVE_RECURSE ${repo})
else()
  message(FATAL_ERROR "KIND is tarball or clone")
endif()
