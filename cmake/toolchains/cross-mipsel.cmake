# Debian mipsel, for the cross-mipsel preset: see helpers/debian-cross.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(rectangle_triplet mipsel-linux-gnu)
set(rectangle_qemu mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
