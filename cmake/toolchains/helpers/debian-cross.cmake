# Shared part of the toolchain files beside it, each of which sets
# `rectangle_triplet` (the target's GNU triplet), `rectangle_qemu` (its
# user-mode emulator's name) and CMAKE_SYSTEM_PROCESSOR, then includes this.
#
# Debian's cross compiler g++-<triplet> builds for the target against the C
# library and C++ runtime in /usr/<triplet>; GoogleTest for the target comes
# from the multi-arch package libgtest-dev:<arch> in /usr/lib/<triplet>. The
# tests run under qemu-user, which finds the target's dynamic loader and
# libraries in /usr/<triplet> (-L), so no binfmt_misc registration is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${rectangle_triplet}-gcc) # GoogleTest's project enables C too
set(CMAKE_CXX_COMPILER ${rectangle_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${rectangle_triplet})
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${rectangle_qemu}-static -L /usr/${rectangle_triplet})
