# A build of a git clone says the version of the commit checked out, also
# after a commit made once it was configured: cmake/version.cmake has the
# configure run again when the clone's HEAD moves. Under WORK, a throw-away
# clone of a project of its own that holds this tree's two version scripts
# and writes the version it finds into its build folder (SOURCE is this
# tree; GIT, found by the configure). It is configured, a commit is made,
# and the build, which must configure again, must then say the new
# commit's snapshot. Without git it skips and says so.
if(NOT GIT)
  message(STATUS "git was not found when the tests were configured: no clone was tried")
  return()
endif()
include(${SOURCE}/cmake/tree_version.cmake)
rectangle_release_of(release ${SOURCE})
set(repo ${WORK}/clone)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${repo}/cmake)
file(COPY ${SOURCE}/cmake/tree_version.cmake ${SOURCE}/cmake/version.cmake DESTINATION ${repo}/cmake)
file(WRITE ${repo}/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.25)\nproject(rectangle\n  VERSION ${release}\n  LANGUAGES NONE)\n"
     "include(cmake/version.cmake)\nfile(WRITE \${CMAKE_BINARY_DIR}/said \"\${RECTANGLE_VERSION}\")\n")
file(WRITE ${repo}/NEWS "* Noteworthy changes in release ${release} (2027-01-03) [stable]\n")
include(${SOURCE}/tests/support/scratch_clone.cmake)
function(git)
  scratch_git(${repo} ${ARGN})
  set(git_out "${git_out}" PARENT_SCOPE)
endfunction()
git(-c init.defaultBranch=main init -q)
git(add -A)
git(commit -q -m Release)

# The build runs its own make or ninja: what a make above this test passed
# down (its job server's descriptors, its output lock) is not for it, and
# GNU make 4.3 given another's job server that is gone dies of SIGSEGV.
set(own_build --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL ${scratch_git_env})
set(build ${WORK}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${own_build} ${CMAKE_COMMAND} -S ${repo} -B ${build}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(READ ${build}/said said)
if(NOT said STREQUAL release)
  message(SEND_ERROR "the release's commit, configured: \"${said}\", not \"${release}\"")
endif()

git(commit -q --allow-empty -m later)
git(rev-parse HEAD)
string(SUBSTRING "${git_out}" 0 7 short)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${own_build} ${CMAKE_COMMAND} --build ${build}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(READ ${build}/said said)
if(NOT said STREQUAL "${release}+1.g${short}")
  message(SEND_ERROR "one commit later, built again: \"${said}\", not \"${release}+1.g${short}\": "
                     "the build did not configure again")
else()
  message(STATUS "ok: one commit later, the build configured again and says ${said}")
endif()
file(REMOVE_RECURSE ${WORK})
