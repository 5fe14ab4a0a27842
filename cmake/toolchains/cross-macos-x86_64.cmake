# macOS on Intel processors, for the cross-macos-x86_64 preset: see macos-zig.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(rectangle_zig_target x86_64-macos)
include(${CMAKE_CURRENT_LIST_DIR}/macos-zig.cmake)
