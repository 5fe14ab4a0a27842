# Debian s390x, for the cross-s390x preset: see debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(rectangle_triplet s390x-linux-gnu)
set(rectangle_qemu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
