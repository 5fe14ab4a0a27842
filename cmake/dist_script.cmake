# Run with cmake -P by the `dist` target (dist.cmake): GIT, GZIP, SOURCE_DIR,
# NAME (the project's), VERSION (its release) and OUTPUT_DIR are given.

# The tarball is named by the version of the commit checked out
# (tree_version.cmake), which its .tarball-version holds, so that a build
# of the unpacked tarball, without git, says the same as this clone.
include(${CMAKE_CURRENT_LIST_DIR}/tree_version.cmake)
if(EXISTS ${SOURCE_DIR}/.tarball-version)
  message(FATAL_ERROR "${SOURCE_DIR}/.tarball-version is a release tarball's, not a clone's: "
                      "the clone's version comes from its history. Remove it.")
endif()
rectangle_tree_version(version ${SOURCE_DIR} ${VERSION} ${GIT})
if(version_WHY)
  message(FATAL_ERROR "${version_WHY}, and so what to name the tarball. Fetch the tag or the "
                      "history (git fetch --unshallow).")
endif()
set(NAME ${NAME}-${version})

execute_process(
  COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changed
  COMMAND_ERROR_IS_FATAL ANY)
if(changed)
  message(WARNING "The tarball holds the commit checked out; these changes are not in it:\n"
                  "${changed}")
endif()
# The version's file goes in with --add-virtual-file, which git 2.38 brought
# (Debian 12 has 2.39): an older git is told so before anything is written.
execute_process(
  COMMAND ${GIT} --version
  OUTPUT_VARIABLE git_version
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" git_number "${git_version}")
if(NOT git_number OR git_number VERSION_LESS 2.38)
  message(FATAL_ERROR "dist needs git 2.38 or later (git archive --add-virtual-file); "
                      "${GIT} says \"${git_version}\"")
endif()
set(tarball ${OUTPUT_DIR}/${NAME}.tar.gz)
# Written beside its place and moved there whole, so that a failed run
# leaves nothing under the tarball's name.
set(partial ${OUTPUT_DIR}/.${NAME}.tar.gz.partial)
file(REMOVE ${tarball} ${tarball}.sha256)
# (The version's file is named whole, before --prefix: git 2.39 puts a
# virtual file at the top of the archive whatever --prefix came before it,
# where its manual says that prefix is put before its name.)
# The bytes are the commit's, whatever the maker's git settings: no line-end
# conversion (core.autocrlf, core.eol, an attributes file of the user's or
# the system's), and modes 0644 and 0755 (tar.umask 0022), not the maker's
# umask.
set(ENV{GIT_ATTR_NOSYSTEM} 1)
execute_process(
  COMMAND ${GIT} -C ${SOURCE_DIR} -c core.autocrlf=false -c core.eol=lf -c tar.umask=0022
          -c core.attributesFile=/dev/null archive --format=tar
          "--add-virtual-file=${NAME}/.tarball-version:${version}\n" --prefix=${NAME}/ HEAD
  COMMAND ${GZIP} -9 --no-name
  OUTPUT_FILE ${partial}
  RESULTS_VARIABLE results)
if(NOT results MATCHES "^0;0$")
  file(REMOVE ${partial})
  message(FATAL_ERROR "git archive and gzip ended with ${results}: no tarball written")
endif()
file(RENAME ${partial} ${tarball})
file(SHA256 ${tarball} sum)
file(WRITE ${tarball}.sha256 "${sum}  ${NAME}.tar.gz\n")
message(STATUS "${tarball}\nSHA-256 ${sum}")
