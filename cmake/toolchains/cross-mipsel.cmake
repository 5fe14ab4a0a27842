# Debian mipsel, for the cross-mipsel preset: see debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(rectangle_triplet mipsel-linux-gnu)
set(rectangle_qemu mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
