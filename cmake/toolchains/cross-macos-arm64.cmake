# macOS on Apple silicon, for the cross-macos-arm64 preset: see macos-zig.cmake.
set(CMAKE_SYSTEM_PROCESSOR arm64)
set(rectangle_zig_target aarch64-macos)
include(${CMAKE_CURRENT_LIST_DIR}/macos-zig.cmake)
