# BUILD_TESTING, CTest's switch for the tests, for the top-level project.
#
# A plain build builds the program alone: left unset, BUILD_TESTING is off.
# The configure then says so in one line, and CTest runs one test that
# fails saying the same, so that a check step that never asked for the
# tests (Fedora's %cmake and %ctest set nothing) cannot pass on no test at
# all. Set to ON, what the tests need must be here: GoogleTest for the
# target (the installed package, or its source where the tests build it
# from there, as cmake/googletest_source.cmake says) and fast_float; what
# is missing stops the configure, named with what to install. Set to OFF, no
# test is built and nothing is said.
include_guard(GLOBAL)

# What the tests need that is not here, as a list of what to install.
function(rectangle_missing_for_tests out)
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/fast_float.cmake)
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/googletest_source.cmake)
  set(missing "")
  if(RECTANGLE_WITHOUT_CXX_RUNTIME)
    # No unit tests here: only the end-to-end harness, built for this
    # machine, needs GoogleTest, and its own configure looks for it.
  elseif(rectangle_gtest_from_source)
    if(NOT EXISTS ${RECTANGLE_GTEST_SOURCE_DIR}/googletest/src/gtest-all.cc)
      list(APPEND missing "GoogleTest's source in ${RECTANGLE_GTEST_SOURCE_DIR} (Debian: googletest)")
    endif()
  else()
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
      list(APPEND missing
           "GoogleTest (Debian: libgtest-dev, Fedora: gtest-devel, Arch: gtest, Alpine: gtest-dev)")
    endif()
  endif()
  if(NOT TARGET rectangle_fast_float)
    list(APPEND missing "${RECTANGLE_FAST_FLOAT_MISSING}")
  endif()
  list(JOIN missing " and " words)
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

set(rectangle_tests_not_built "")
if(NOT DEFINED BUILD_TESTING)
  set(rectangle_tests_not_built
      "The tests are not built: configure with -DBUILD_TESTING=ON to build them (or -DBUILD_TESTING=OFF to say that none are wanted).")
  message(STATUS "${rectangle_tests_not_built}")
  # A plain variable, not a cache entry, so that the next configure still
  # sees the switch unset (CTest's option() then takes it as it is).
  set(BUILD_TESTING OFF)
elseif(BUILD_TESTING)
  rectangle_missing_for_tests(missing)
  if(missing)
    message(FATAL_ERROR "BUILD_TESTING is ON, but ${missing} was not found: install it, "
                        "or configure with -DBUILD_TESTING=OFF.")
  endif()
endif()
include(CTest)
if(rectangle_tests_not_built)
  enable_testing()
  add_test(NAME tests_not_built COMMAND ${CMAKE_COMMAND} -E echo "${rectangle_tests_not_built}")
  set_tests_properties(tests_not_built PROPERTIES FAIL_REGULAR_EXPRESSION "not built")
endif()
