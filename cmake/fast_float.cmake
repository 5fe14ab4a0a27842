# fast_float, the header-only library that converts the number reader's
# decimal numbers (Debian's libfast-float-dev). Its headers hold nothing but
# standard C++, so one copy serves every target; they are copied into the
# build tree, since a cross build (Windows, WASI) must not search this
# machine's own include folder, which holds its C library's headers.
# Where they are found, rectangle_fast_float is the target that puts them on
# a target's path.
include_guard(GLOBAL)
find_path(
  RECTANGLE_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
  PATHS /usr/include /usr/local/include
  NO_CMAKE_FIND_ROOT_PATH
  DOC "The folder that holds fast_float/fast_float.h")
# (What to install where they are not found; cached, since the first
# include may be in a function's scope.)
set(RECTANGLE_FAST_FLOAT_MISSING
    "fast_float/fast_float.h (Debian: libfast-float-dev, Fedora: fast_float-devel, Arch: fast_float, Alpine: fast_float; or RECTANGLE_FAST_FLOAT_INCLUDE_DIR naming the folder that holds fast_float/)"
    CACHE INTERNAL "")
if(EXISTS "${RECTANGLE_FAST_FLOAT_INCLUDE_DIR}/fast_float/fast_float.h")
  file(COPY ${RECTANGLE_FAST_FLOAT_INCLUDE_DIR}/fast_float
       DESTINATION ${PROJECT_BINARY_DIR}/fast_float/include)
  add_library(rectangle_fast_float INTERFACE)
  target_include_directories(rectangle_fast_float SYSTEM
                             INTERFACE ${PROJECT_BINARY_DIR}/fast_float/include)
endif()
