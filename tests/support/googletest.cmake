# GoogleTest for the tests: Debian's libgtest-dev built for the target, or,
# for a target whose packages Debian's archive does not have (Windows, and
# riscv64 on Debian 12), built here from the source that libgtest-dev ships.
option(RECTANGLE_GTEST_FROM_SOURCE "Build GoogleTest from its source, not the installed library"
       OFF)
set(RECTANGLE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's source")
if(RECTANGLE_GTEST_FROM_SOURCE OR CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  add_subdirectory(${RECTANGLE_GTEST_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest's own code is built as its authors build it: warnings are
  # not made errors there. It defines GTest::gtest and GTest::gtest_main, as
  # the installed package does.
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
