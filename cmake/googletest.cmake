# GoogleTest for the tests, from where googletest_source.cmake says: the
# installed package, or built here from its source.
include(${CMAKE_CURRENT_LIST_DIR}/googletest_source.cmake)
if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
  # GoogleTest's own build turns exceptions on, which WASI's runtime lacks,
  # and WASI has no threads and no dup or mkstemp, with which GoogleTest
  # captures a stream: its two units are built here without them.
  set(source ${RECTANGLE_GTEST_SOURCE_DIR}/googletest)
  add_library(rectangle_gtest STATIC EXCLUDE_FROM_ALL ${source}/src/gtest-all.cc)
  target_include_directories(rectangle_gtest SYSTEM PUBLIC ${source}/include PRIVATE ${source})
  target_compile_definitions(rectangle_gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0
                                                    GTEST_HAS_PTHREAD=0)
  # GoogleTest 1.15 (Debian 13) includes <csignal>, which wasi-libc offers
  # only as its emulation, in a library of its own.
  target_compile_definitions(rectangle_gtest PUBLIC _WASI_EMULATED_SIGNAL)
  target_link_libraries(rectangle_gtest PUBLIC wasi-emulated-signal)
  # main() as an object of its own, not in an archive: newer wasi-libc
  # (Debian 13's) calls it through a weak reference, which takes nothing
  # from an archive, and the tests would have no main().
  add_library(rectangle_gtest_main OBJECT EXCLUDE_FROM_ALL ${source}/src/gtest_main.cc)
  target_link_libraries(rectangle_gtest_main PUBLIC rectangle_gtest)
  add_library(GTest::gtest ALIAS rectangle_gtest)
  add_library(GTest::gtest_main ALIAS rectangle_gtest_main)
elseif(rectangle_gtest_from_source)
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
