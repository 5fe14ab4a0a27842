# Debian riscv64, for the cross-riscv64 preset: see helpers/debian-cross.cmake.
# Debian 12 has no riscv64 packages: GoogleTest is built from its source
# (RECTANGLE_GTEST_FROM_SOURCE, set by the preset).
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake; .ci/checks/architectures-agree holds its
# presets and its place in the lists of architectures.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(rectangle_triplet riscv64-linux-gnu)
set(rectangle_qemu riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/debian-cross.cmake)
