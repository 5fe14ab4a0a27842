# What `dist` (cmake/dist_script.cmake) leaves behind, run on a throw-away
# clone under WORK that holds this tree's two scripts, a CMakeLists.txt
# naming this tree's release and a NEWS whose commit made it (SOURCE is this
# tree; GIT and GZIP, found by the configure):
#   - with a git that says it is 2.30 and refuses --add-virtual-file, as
#     Debian 11's does: it stops, saying which git it needs;
#   - with a git that says it is new enough and whose archive fails all the
#     same: it stops;
#   - with this machine's git: the tarball and its checksum.
# A failed run must leave no file under the tarball's name, nor its
# checksum, nor a partial file beside them. Without git or gzip, or on a
# system without a POSIX shell for the stub gits, it skips and says so.
include(${SOURCE}/cmake/tree_version.cmake)
rectangle_release_of(release ${SOURCE})
if(NOT GIT OR NOT GZIP OR NOT EXISTS /bin/sh)
  message(STATUS "no git, gzip or /bin/sh when the tests were configured: dist was not tried")
  return()
endif()

set(repo ${WORK}/clone)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${repo}/cmake)
file(COPY ${SOURCE}/cmake/tree_version.cmake ${SOURCE}/cmake/dist_script.cmake
     DESTINATION ${repo}/cmake)
file(WRITE ${repo}/CMakeLists.txt "project(rectangle\n  VERSION ${release}\n  LANGUAGES CXX)\n")
file(WRITE ${repo}/NEWS "* Noteworthy changes in release ${release} (2027-01-03) [stable]\n")
include(${SOURCE}/tests/support/scratch_clone.cmake)
scratch_git(${repo} -c init.defaultBranch=main init -q)
scratch_git(${repo} add -A)
scratch_git(${repo} commit -q -m Release)

# A git that says VERSION and passes everything else to this machine's,
# but for an archive with --add-virtual-file, which it refuses as git
# before 2.38 does.
function(stub_git name version)
  file(WRITE ${WORK}/${name}/git
       "#!/bin/sh\n"
       "[ \"$1\" = --version ] && { echo 'git version ${version}'; exit 0; }\n"
       "for word; do case $word in --add-virtual-file=*)\n"
       "  echo \"error: unknown option $word\" >&2; exit 129 ;; esac; done\n"
       "exec '${GIT}' \"$@\"\n")
  file(CHMOD ${WORK}/${name}/git PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
stub_git(old-git 2.30.2)
stub_git(broken-git 2.45.0)

set(tarball ${WORK}/out/rectangle-${release}.tar.gz)
function(dist git variable)
  file(REMOVE_RECURSE ${WORK}/out)
  file(MAKE_DIRECTORY ${WORK}/out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${scratch_git_env} ${CMAKE_COMMAND} -DGIT=${git} -DGZIP=${GZIP}
            -DSOURCE_DIR=${repo} -DNAME=rectangle -DVERSION=${release} -DOUTPUT_DIR=${WORK}/out
            -P ${repo}/cmake/dist_script.cmake
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  file(GLOB left RELATIVE ${WORK}/out ${WORK}/out/* ${WORK}/out/.*)
  set(${variable} "${status}" PARENT_SCOPE)
  set(${variable}_ERR "${err}" PARENT_SCOPE)
  set(${variable}_LEFT "${left}" PARENT_SCOPE)
endfunction()

# Each failing git: how it must stop, and that it leaves nothing.
foreach(case IN ITEMS "old-git|dist needs git 2.38 or later" "broken-git|no tarball written")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 words)
  dist(${WORK}/${name}/git made)
  if(made EQUAL 0 OR NOT made_ERR MATCHES "${words}")
    message(SEND_ERROR "${name}: dist ended with ${made}, not saying \"${words}\": ${made_ERR}")
  elseif(made_LEFT)
    message(SEND_ERROR "${name}: dist failed and left ${made_LEFT}")
  else()
    message(STATUS "ok: ${name}: dist stopped, saying \"${words}\", and left nothing")
  endif()
endforeach()

# This machine's git makes the tarball, or, older than 2.38, is refused as
# the stub was.
execute_process(COMMAND ${GIT} --version OUTPUT_VARIABLE git_version)
string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" git_version "${git_version}")
dist(${GIT} made)
if(git_version VERSION_LESS 2.38)
  if(made EQUAL 0 OR made_LEFT)
    message(SEND_ERROR "git ${git_version}: dist ended with ${made} and left \"${made_LEFT}\"")
  else()
    message(STATUS "ok: this machine's git ${git_version} is refused")
  endif()
elseif(NOT made EQUAL 0)
  message(SEND_ERROR "this machine's git: dist ended with ${made}: ${made_ERR}")
elseif(NOT made_LEFT STREQUAL "rectangle-${release}.tar.gz;rectangle-${release}.tar.gz.sha256")
  message(SEND_ERROR "this machine's git: dist left \"${made_LEFT}\"")
else()
  file(SHA256 ${tarball} sum)
  file(READ ${tarball}.sha256 said)
  if(NOT said STREQUAL "${sum}  rectangle-${release}.tar.gz\n")
    message(SEND_ERROR "the checksum file says \"${said}\", not the tarball's ${sum}")
  else()
    message(STATUS "ok: this machine's git: the tarball and its checksum")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
