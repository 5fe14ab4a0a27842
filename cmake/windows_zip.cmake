# Makes the Windows release archive, run with cmake -P by the `windows-zip`
# target: PROGRAM, SOURCE_DIR, MAN, ZIP and ZIP_PROGRAM (Info-ZIP's zip) are
# given. The archive holds one folder, named like the archive, with
# rectangle.exe, README.txt, LICENSE.txt and the manual page as plain text
# (rectangle.txt). Every entry gets the same time and permissions, so two
# builds of one commit give the same bytes.
# Every entry carries one time: SOURCE_DATE_EPOCH's when that is set, as in
# a distribution's build, else that of the commit built, else 1980-01-01,
# the earliest a zip entry can have.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(MTIME $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(
    COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE MTIME
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(NOT MTIME MATCHES "^[0-9]+$")
    set(MTIME 315532800)
  endif()
endif()

get_filename_component(name ${ZIP} NAME_WLE)
get_filename_component(work ${ZIP} DIRECTORY)
set(stage ${work}/${name}.stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${name})

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=78 ${MAN} -E ascii -P cat -l ${SOURCE_DIR}/man/rectangle.1
  COMMAND col -bx
  OUTPUT_FILE ${stage}/${name}/rectangle.txt
  COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${PROGRAM} ${stage}/${name}/rectangle.exe)
file(COPY_FILE ${SOURCE_DIR}/README.md ${stage}/${name}/README.txt)
file(COPY_FILE ${SOURCE_DIR}/LICENSE ${stage}/${name}/LICENSE.txt)

set(entries ${name}/LICENSE.txt ${name}/README.txt ${name}/rectangle.exe ${name}/rectangle.txt)
foreach(entry IN LISTS entries)
  if(entry MATCHES "\\.exe$")
    file(CHMOD ${stage}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${stage}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
# Info-ZIP's zip without its extra fields (-X), which would carry each
# file's access and change times; entry times are stored as local time, so
# the time zone is fixed too.
execute_process(COMMAND touch -d @${MTIME} ${entries} WORKING_DIRECTORY ${stage}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${ZIP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -X -D -q ${ZIP} ${entries}
  WORKING_DIRECTORY ${stage}
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${stage})
