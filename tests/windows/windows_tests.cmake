# The suite of a Windows build. The unit tests are built for Windows and run
# under the emulator (Wine), with GoogleTest built from its source
# (cmake/googletest.cmake), and so are the tests of how Windows starts the
# program. The end-to-end tests start processes and talk to them through
# POSIX pipes and terminals, so their project (end_to_end/) is built for
# this machine, in a build of its own, and starts the Windows program under
# Wine.

# One Wine server for all the tests: on its own, each Wine process would
# start a server and stop it again when it ends, which is slow and lets the
# next process find a server that is going away. It stays for 30 seconds
# after its last client, and is stopped when the tests are done.
#
# A server that is still running (the one that listing the tests started,
# say, on its way out) would keep the persistent one from starting, so it is
# stopped first. The new one goes into the background; its output goes
# nowhere, so that CTest does not wait on it. So do the system's services,
# which the first Windows program started on a server starts and which live
# as long as the server: started by a test, they would hold its output open
# and CTest would wait for them.
list(JOIN RECTANGLE_WINE_ENVIRONMENT " " wine_environment)
set(wineserver "${wine_environment} ${RECTANGLE_WINESERVER}")
add_test(NAME wine_server_start
         COMMAND sh -c "${wineserver} --kill; ${wineserver} --persistent=30 >/dev/null 2>&1 \
                        && ${wine_environment} ${RECTANGLE_WINE} wineboot >/dev/null 2>&1")
add_test(NAME wine_server_stop COMMAND ${RECTANGLE_WINE_ENVIRONMENT} ${RECTANGLE_WINESERVER} --kill)
set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine)

# The console decision is the Windows platform unit's, so its test links it.
target_sources(rectangle_unit_tests PRIVATE windows/console_test.cpp)
target_link_libraries(rectangle_unit_tests PRIVATE rectangle_platform)
# Listing the tests is the first thing run under Wine, which then makes its
# prefix first: that takes seconds, more than the default 5 allowed.
gtest_discover_tests(rectangle_unit_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                     PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED wine)

# The program started by a Windows program, with pipes, in each way a caller
# can give it a console; on a console of its own, typed into (a shown or
# hidden window needs a display: they skip without one, and CI gives them
# Xvfb's); and its version resource.
# It takes the program's texts from the end-to-end tests' program_texts.h,
# which reads what the program is from the program_config.h that the
# end-to-end project generates for it (a Release build of its own).
string(REPLACE ";" "|" emulator_argument "${CMAKE_CROSSCOMPILING_EMULATOR}")
rectangle_end_to_end_harness(-DRECTANGLE_EMULATOR=${emulator_argument})
add_executable(rectangle_start_tests windows/start_test.cpp)
target_include_directories(
  rectangle_start_tests PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/harness/config/Release
                                ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end)
target_link_libraries(rectangle_start_tests PRIVATE rectangle_mingw rectangle_warnings
                                                    GTest::gtest_main version)
# (The version, the tree's, comes with the end-to-end tests' program_config.h.)
target_compile_definitions(rectangle_start_tests PRIVATE RECTANGLE_DESCRIPTION="${PROJECT_DESCRIPTION}"
                                                         RECTANGLE_FILE_DESCRIPTION="${RECTANGLE_FILE_DESCRIPTION}")
add_dependencies(rectangle_start_tests rectangle end_to_end_harness)
gtest_discover_tests(rectangle_start_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                     PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED wine)

add_test(NAME end_to_end_under_wine
         COMMAND ${CMAKE_CURRENT_BINARY_DIR}/harness/rectangle_end_to_end_tests)
set_tests_properties(end_to_end_under_wine PROPERTIES TIMEOUT 1800 FIXTURES_REQUIRED wine)
