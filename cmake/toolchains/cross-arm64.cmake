# Debian arm64, for the cross-arm64 preset: see debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(rectangle_triplet aarch64-linux-gnu)
set(rectangle_qemu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
