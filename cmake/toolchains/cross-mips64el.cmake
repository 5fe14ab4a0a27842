# Debian mips64el, for the cross-mips64el preset: see helpers/debian-cross.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(rectangle_triplet mips64el-linux-gnuabi64)
set(rectangle_qemu mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
