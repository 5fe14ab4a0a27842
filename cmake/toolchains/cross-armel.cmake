# Debian armel, for the cross-armel preset: see debian-cross.cmake.
# No floating-point unit: doubles are computed in software.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(rectangle_triplet arm-linux-gnueabi)
set(rectangle_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
