# Debian armel, for the cross-armel preset: see helpers/debian-cross.cmake.
# No floating-point unit: doubles are computed in software.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(rectangle_triplet arm-linux-gnueabi)
set(rectangle_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
