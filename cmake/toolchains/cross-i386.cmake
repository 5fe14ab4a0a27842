# Debian i386, for the cross-i386 preset: see helpers/debian-cross.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(rectangle_triplet i686-linux-gnu)
set(rectangle_qemu i386)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
