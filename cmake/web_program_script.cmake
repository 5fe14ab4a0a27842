# Run with cmake -P by the web page's build (web_page.cmake): writes SCRIPT,
# a plain script that sets window.rectangleWasm to PROGRAM in base64
# (coreutils' BASE64).
execute_process(
  COMMAND ${BASE64} -w 0 ${PROGRAM}
  OUTPUT_VARIABLE encoded
  COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(name ${PROGRAM} NAME)
file(WRITE ${SCRIPT} "// ${name}, in base64.\n"
                     "window.rectangleWasm = '${encoded}';\n")
