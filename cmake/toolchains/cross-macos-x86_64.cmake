# macOS on Intel processors, for the cross-macos-x86_64 preset: see helpers/macos-zig.cmake.
# The hidden `cross` preset takes this file by its preset's name,
# cmake/toolchains/${presetName}.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(rectangle_zig_target x86_64-macos)
include(${CMAKE_CURRENT_LIST_DIR}/helpers/macos-zig.cmake)
