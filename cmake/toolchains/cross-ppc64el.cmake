# Debian ppc64el, for the cross-ppc64el preset: see debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(rectangle_triplet powerpc64le-linux-gnu)
set(rectangle_qemu ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
