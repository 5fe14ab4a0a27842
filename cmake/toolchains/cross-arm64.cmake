# Debian arm64, for the cross-arm64 preset: see helpers/debian-cross.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(rectangle_triplet aarch64-linux-gnu)
set(rectangle_qemu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
