# macOS on Apple silicon, for the cross-macos-arm64 preset: see helpers/macos-zig.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake.
set(CMAKE_SYSTEM_PROCESSOR arm64)
set(rectangle_zig_target aarch64-macos)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/macos-zig.cmake)
