# Where the tests' GoogleTest comes from, decided here once for the
# configure's check of what the tests need (cmake/testing.cmake) and for
# their build (googletest.cmake): Debian's libgtest-dev built for the
# target, or, for a target whose packages Debian's archive does not have
# (Windows, WASI, and riscv64 on Debian 12), the source that libgtest-dev
# ships. Sets rectangle_gtest_from_source.
option(RECTANGLE_GTEST_FROM_SOURCE "Build GoogleTest from its source, not the installed library"
       OFF)
set(RECTANGLE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's source")
if(RECTANGLE_GTEST_FROM_SOURCE OR CMAKE_SYSTEM_NAME MATCHES "^(Windows|WASI)$")
  set(rectangle_gtest_from_source ON)
else()
  set(rectangle_gtest_from_source OFF)
endif()
