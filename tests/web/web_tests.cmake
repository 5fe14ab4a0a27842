# The web page's tests (the web preset): page_test.mjs in Chromium and in
# Firefox, driven by puppeteer-core, which npm installs from the lock file
# into the build folder first (the one step that needs the npm registry);
# and orca_test.sh, the Orca screen reader reading the page in each browser.
# Both are run from the source tree, as they are when the tests run. The
# Chromium run keeps a screenshot of the page, build/<preset>/screenshot.png.
# A browser or a tool that is not installed makes its test skip and say so.
find_program(RECTANGLE_NPM npm REQUIRED)
set(web_tests ${CMAKE_CURRENT_BINARY_DIR}/web)
file(COPY ${CMAKE_CURRENT_SOURCE_DIR}/web/package.json ${CMAKE_CURRENT_SOURCE_DIR}/web/package-lock.json
     DESTINATION ${web_tests})
add_test(NAME web_test_dependencies COMMAND ${RECTANGLE_NPM} ci --no-audit --no-fund
         WORKING_DIRECTORY ${web_tests})
set_tests_properties(web_test_dependencies PROPERTIES FIXTURES_SETUP web TIMEOUT 600)
set(page_test ${CMAKE_CURRENT_SOURCE_DIR}/web/page_test.mjs)
add_test(NAME web_page_in_chromium COMMAND ${RECTANGLE_NODE} ${page_test} chromium
                                           ${CMAKE_BINARY_DIR}/site ${CMAKE_BINARY_DIR}/screenshot.png)
add_test(NAME web_page_in_firefox COMMAND ${RECTANGLE_NODE} ${page_test} firefox
                                          ${CMAKE_BINARY_DIR}/site)
set_tests_properties(
  web_page_in_chromium web_page_in_firefox
  PROPERTIES FIXTURES_REQUIRED web TIMEOUT 300 SKIP_RETURN_CODE 77
             ENVIRONMENT RECTANGLE_NODE_MODULES=${web_tests})
# One Orca at a time, and nothing else beside it: a second Orca of the same
# user does not start, and the page tests' browsers running beside it, on a
# machine of two cores, change the order in which Orca hears the page's
# events (it then missed the first question, or said one twice, in 2 runs
# of 4; alone, on the same two cores, 6 of 6 passed).
# A screen reader's timing varies: Orca 48 in Chromium now and then says
# nothing of the first question (once in some 60 runs), since Chromium tells
# of the new field's caret before its focus and Orca, taking in the caret
# first, moves to the field without a word. So a failed run is tried once
# more, and says so; a fault of the page fails both.
set(rectangle_orca_twice
    "for attempt in 1 2; do \"$0\" \"$@\"; status=$?; ((status == 0 || status == 77)) && exit $status; echo \"attempt $attempt of 2 failed\"; done; exit 1")
# Each also with Orca's default of reading the page aloud as it loads.
foreach(browser IN ITEMS chromium firefox)
  add_test(NAME web_page_with_orca_in_${browser}
           COMMAND bash -c "${rectangle_orca_twice}" ${CMAKE_CURRENT_SOURCE_DIR}/web/orca_test.sh
                   ${browser} ${CMAKE_BINARY_DIR}/site ${CMAKE_CURRENT_BINARY_DIR}/orca-${browser})
  add_test(NAME web_page_with_orca_reading_it_aloud_in_${browser}
           COMMAND bash -c "${rectangle_orca_twice}" ${CMAKE_CURRENT_SOURCE_DIR}/web/orca_test.sh
                   --say-all ${browser} ${CMAKE_BINARY_DIR}/site
                   ${CMAKE_CURRENT_BINARY_DIR}/orca-reading-aloud-${browser})
  set_tests_properties(web_page_with_orca_in_${browser} web_page_with_orca_reading_it_aloud_in_${browser}
                       PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL ON)
endforeach()
