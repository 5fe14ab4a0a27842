# Debian i386, for the cross-i386 preset: see debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(rectangle_triplet i686-linux-gnu)
set(rectangle_qemu i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
