# Debian armhf, for the cross-armhf preset: see helpers/debian-cross.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(rectangle_triplet arm-linux-gnueabihf)
set(rectangle_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
