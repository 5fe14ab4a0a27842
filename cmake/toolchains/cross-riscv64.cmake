# Debian riscv64, for the cross-riscv64 preset: see debian-cross.cmake.
# Debian 12 has no riscv64 packages: GoogleTest is built from its source
# (RECTANGLE_GTEST_FROM_SOURCE, set by the preset).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(rectangle_triplet riscv64-linux-gnu)
set(rectangle_qemu riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
