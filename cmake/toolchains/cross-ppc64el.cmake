# Debian ppc64el, for the cross-ppc64el preset: see helpers/debian-cross.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(rectangle_triplet powerpc64le-linux-gnu)
set(rectangle_qemu ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
