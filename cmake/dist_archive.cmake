# Run with cmake -P by the `dist` target (dist.cmake): GIT, GZIP, SOURCE_DIR,
# NAME and OUTPUT_DIR are given.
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
# the system's), and git's own default modes (tar.umask), not the maker's
# umask.
set(ENV{GIT_ATTR_NOSYSTEM} 1)
execute_process(
  COMMAND ${GIT} -C ${SOURCE_DIR} -c core.autocrlf=false -c core.eol=lf -c tar.umask=0002
          -c core.attributesFile=/dev/null archive --format=tar --prefix=${NAME}/ HEAD
  COMMAND ${GZIP} -9 --no-name
  OUTPUT_FILE ${tarball}
  COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${tarball} sum)
file(WRITE ${tarball}.sha256 "${sum}  ${NAME}.tar.gz\n")
message(STATUS "${tarball}\nSHA-256 ${sum}")
