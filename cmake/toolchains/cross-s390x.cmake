# Debian s390x, for the cross-s390x preset: see helpers/debian-cross.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(rectangle_triplet s390x-linux-gnu)
set(rectangle_qemu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
