/* Included first in every unit that musl.cmake builds: libstdc++'s
   configuration for GNU/Linux tests glibc's version, and this C library is
   not glibc. */
#ifndef __GLIBC_PREREQ
#define __GLIBC_PREREQ(major, minor) 0
#endif
