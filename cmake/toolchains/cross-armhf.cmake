# Debian armhf, for the cross-armhf preset: see debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(rectangle_triplet arm-linux-gnueabihf)
set(rectangle_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
