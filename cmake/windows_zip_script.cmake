# Makes the Windows zip whose contents BUILDING.md lists, run with cmake -P
# by the `windows-zip` target (windows_zip.cmake): PROGRAM,
# SOURCE_DIR, MAN, ZIP and ZIP_PROGRAM (Info-ZIP's zip) are given. The text
# files end their lines in CR LF, as Notepad and every Windows tool expect;
# the manual is the page rendered with -rwindows=1. Every entry gets the same
# time and permissions, so two builds of one source give the same bytes.
#
# The time is SOURCE_DATE_EPOCH's when that is set, as in a distribution's
# build, else midnight (UTC) of the latest release's date in NEWS: the same
# with or without git.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(MTIME $ENV{SOURCE_DATE_EPOCH})
else()
  file(STRINGS ${SOURCE_DIR}/NEWS releases
       REGEX "^\\* Noteworthy changes in release [0-9][0-9.]* \\([0-9-]+\\)")
  list(GET releases 0 latest)
  string(REGEX REPLACE "^.*\\(([0-9-]+)\\).*$" "\\1" release_date "${latest}")
  execute_process(
    COMMAND date -u -d "${release_date}" +%s
    OUTPUT_VARIABLE MTIME
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

get_filename_component(name ${ZIP} NAME_WLE)
get_filename_component(work ${ZIP} DIRECTORY)
set(stage ${work}/${name}.stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${name})

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=78 MANROFFOPT=-rwindows=1 ${MAN} -E ascii -P cat -l
          ${SOURCE_DIR}/man/rectangle.1
  COMMAND col -bx
  OUTPUT_VARIABLE manual
  COMMAND_ERROR_IS_FATAL ANY)
# The page's header and footer lines, a manual page's own parts, go: the
# first line and the last, each with the empty line beside it.
string(FIND "${manual}" "\n\n" header_end)
math(EXPR body_start "${header_end} + 2")
string(SUBSTRING "${manual}" ${body_start} -1 manual)
string(FIND "${manual}" "\n\n" footer_start REVERSE)
math(EXPR body_length "${footer_start} + 1")
string(SUBSTRING "${manual}" 0 ${body_length} manual)
file(COPY_FILE ${PROGRAM} ${stage}/${name}/rectangle.exe)
file(READ ${SOURCE_DIR}/windows/README.txt readme)
file(READ ${SOURCE_DIR}/LICENSE licence)
foreach(text IN ITEMS manual:rectangle.txt readme:README.txt licence:LICENSE.txt)
  string(REPLACE ":" ";" pair ${text})
  list(GET pair 0 variable)
  list(GET pair 1 file_name)
  string(REPLACE "\n" "\r\n" crlf "${${variable}}")
  file(WRITE ${stage}/${name}/${file_name} "${crlf}")
endforeach()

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
