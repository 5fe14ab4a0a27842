# Run with cmake -P by the web page's build (web_page.cmake): writes SCRIPT,
# a plain script that holds PROGRAM in base64 (coreutils' BASE64) and sets
# window.rectangleWasm to its bytes, decoded by the browser's own decoder
# where it has one, which is quicker than the loop (bench/web-page times
# both).
execute_process(
  COMMAND ${BASE64} -w 0 ${PROGRAM}
  OUTPUT_VARIABLE encoded
  COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(name ${PROGRAM} NAME)
file(
  WRITE ${SCRIPT}
  "// ${name}, in base64.\n"
  "window.rectangleWasm = ((text) => {\n"
  "  if (typeof Uint8Array.fromBase64 === 'function') {\n"
  "    return Uint8Array.fromBase64(text);\n"
  "  }\n"
  "  const binary = atob(text);\n"
  "  const bytes = new Uint8Array(binary.length);\n"
  "  for (let i = 0; i < binary.length; ++i) {\n"
  "    bytes[i] = binary.charCodeAt(i);\n"
  "  }\n"
  "  return bytes;\n"
  "})('${encoded}');\n")
