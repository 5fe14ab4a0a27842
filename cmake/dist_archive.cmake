# Run with cmake -P by the `dist` target (dist.cmake): GIT, GZIP, SOURCE_DIR,
# NAME (the project's), VERSION (its release) and OUTPUT_DIR are given.
function(git_output variable)
  execute_process(
    COMMAND ${GIT} -C ${SOURCE_DIR} ${ARGN}
    OUTPUT_VARIABLE output
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()

# The commit that made the release: the tag v<version> where this clone has
# it (HACKING's release procedure makes one), else the commit that wrote the
# release's heading into NEWS. A shallow clone without the tag cannot tell:
# there, the oldest commit it has seems to have written every line.
execute_process(
  COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --quiet --verify refs/tags/v${VERSION}^{commit}
  OUTPUT_VARIABLE release
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE no_tag)
if(no_tag)
  git_output(shallow rev-parse --is-shallow-repository)
  if(shallow STREQUAL "true")
    message(FATAL_ERROR "A shallow clone without the tag v${VERSION}: its history cannot tell "
                        "which commit made release ${VERSION}. Fetch the tag or the history "
                        "(git fetch --unshallow).")
  endif()
  git_output(writers log --format=%H "-S* Noteworthy changes in release ${VERSION} (" -- NEWS)
  string(REGEX REPLACE ".*\n" "" release "${writers}")
endif()
if(NOT release)
  message(FATAL_ERROR "No commit in this clone's history made release ${VERSION}: NEWS has no "
                      "heading for it, and there is no tag v${VERSION}.")
endif()
git_output(after rev-list --count ${release}..HEAD)
if(after EQUAL 0)
  set(NAME ${NAME}-${VERSION})
else()
  git_output(commit rev-parse --short=7 HEAD)
  set(NAME ${NAME}-${VERSION}-${after}-g${commit})
endif()

execute_process(
  COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changed
  COMMAND_ERROR_IS_FATAL ANY)
if(changed)
  message(WARNING "The tarball holds the commit checked out; these changes are not in it:\n"
                  "${changed}")
endif()
set(tarball ${OUTPUT_DIR}/${NAME}.tar.gz)
# The bytes are the commit's, whatever the maker's git settings: no line-end
# conversion (core.autocrlf, core.eol, an attributes file of the user's or
# the system's), and modes 0644 and 0755 (tar.umask 0022), not the maker's
# umask.
set(ENV{GIT_ATTR_NOSYSTEM} 1)
execute_process(
  COMMAND ${GIT} -C ${SOURCE_DIR} -c core.autocrlf=false -c core.eol=lf -c tar.umask=0022
          -c core.attributesFile=/dev/null archive --format=tar --prefix=${NAME}/ HEAD
  COMMAND ${GZIP} -9 --no-name
  OUTPUT_FILE ${tarball}
  COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${tarball} sum)
file(WRITE ${tarball}.sha256 "${sum}  ${NAME}.tar.gz\n")
message(STATUS "${tarball}\nSHA-256 ${sum}")
