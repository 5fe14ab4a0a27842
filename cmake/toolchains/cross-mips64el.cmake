# Debian mips64el, for the cross-mips64el preset: see debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(rectangle_triplet mips64el-linux-gnuabi64)
set(rectangle_qemu mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
