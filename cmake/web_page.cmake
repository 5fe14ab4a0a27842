# The web page (the web preset): build/<preset>/site/ holds index.html and
# all it loads, the program among them, and nothing is fetched from
# elsewhere. The program is this build's WASI one, twice: rectangle.wasm, as
# it is (binaryen's -Oz), for browsers with WebAssembly's promise
# integration, which pauses it in its reads of standard input until the page
# has a line for it; and rectangle-asyncify.wasm, after binaryen's asyncify
# pass, which makes it able to pause by itself, for browsers without it.
# Each is there twice more: the .wasm, which a served page fetches, and in
# base64 in a plain script (rectangle-wasm.js, rectangle-asyncify-wasm.js),
# which the page loads only when opened from its folder, where a page may
# not fetch files.
option(RECTANGLE_WEB_PAGE "Build the web page (site/) around the WASI program" OFF)
if(NOT RECTANGLE_WEB_PAGE)
  return()
endif()
find_program(RECTANGLE_WASM_OPT wasm-opt REQUIRED)
find_program(RECTANGLE_BASE64 base64 REQUIRED)
# The page's scripts go out without their comments and with short local
# names (terser: rectangle.js, and index.html's inline script, whose hash
# its policy then names, by cmake/web_page_html.cjs under Node.js), and its
# stylesheet without its comments and spaces (cleancss); bench/web-page
# gives each file's size.
find_program(RECTANGLE_TERSER terser REQUIRED)
find_program(RECTANGLE_CLEANCSS cleancss REQUIRED)
find_program(RECTANGLE_NODE NAMES node nodejs REQUIRED)
set(site ${CMAKE_BINARY_DIR}/site)
set(page_sources index.html rectangle.css rectangle.js favicon.svg)
set(copied_sources favicon.svg)
set(site_files ${site}/rectangle.wasm ${site}/rectangle-wasm.js ${site}/rectangle-asyncify.wasm
               ${site}/rectangle-asyncify-wasm.js)
foreach(file IN LISTS page_sources)
  list(APPEND site_files ${site}/${file})
endforeach()
list(TRANSFORM page_sources PREPEND ${PROJECT_SOURCE_DIR}/web/ OUTPUT_VARIABLE page_paths)
list(TRANSFORM copied_sources PREPEND ${PROJECT_SOURCE_DIR}/web/ OUTPUT_VARIABLE copied_paths)
add_custom_command(
  OUTPUT ${site_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${RECTANGLE_WASM_OPT} $<TARGET_FILE:rectangle> -Oz --strip-debug --strip-producers -o
          ${site}/rectangle.wasm
  COMMAND ${RECTANGLE_WASM_OPT} $<TARGET_FILE:rectangle> --asyncify
          --pass-arg=asyncify-imports@wasi_snapshot_preview1.fd_read -Oz --strip-debug
          --strip-producers -o ${site}/rectangle-asyncify.wasm
  COMMAND ${CMAKE_COMMAND} -DBASE64=${RECTANGLE_BASE64} -DPROGRAM=${site}/rectangle.wasm
          -DSCRIPT=${site}/rectangle-wasm.js -P ${PROJECT_SOURCE_DIR}/cmake/web_program_script.cmake
  COMMAND ${CMAKE_COMMAND} -DBASE64=${RECTANGLE_BASE64} -DPROGRAM=${site}/rectangle-asyncify.wasm
          -DSCRIPT=${site}/rectangle-asyncify-wasm.js -P
          ${PROJECT_SOURCE_DIR}/cmake/web_program_script.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${copied_paths} ${site}
  # Debian's terser loads its modules from /usr/share/nodejs, where a
  # Node.js that is not Debian's does not look by itself.
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${RECTANGLE_TERSER}
          ${PROJECT_SOURCE_DIR}/web/rectangle.js --compress --mangle --comments false --output
          ${site}/rectangle.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${RECTANGLE_NODE}
          ${PROJECT_SOURCE_DIR}/cmake/web_page_html.cjs ${PROJECT_SOURCE_DIR}/web/index.html
          ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${RECTANGLE_CLEANCSS} -O1 -o
          ${site}/rectangle.css ${PROJECT_SOURCE_DIR}/web/rectangle.css
  DEPENDS rectangle ${page_paths} ${PROJECT_SOURCE_DIR}/cmake/web_program_script.cmake
          ${PROJECT_SOURCE_DIR}/cmake/web_page_html.cjs
  COMMENT "Making the web page in ${site}"
  VERBATIM)
add_custom_target(web-page ALL DEPENDS ${site_files})
