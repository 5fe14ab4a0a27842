/* Included first in every unit that musl.cmake builds: libstdc++'s
   configuration for GNU/Linux tests glibc's version, and this C library is
   not glibc. */
#ifndef __GLIBC_PREREQ
#define __GLIBC_PREREQ(major, minor) 0
#endif

/* libstdc++'s locale headers, which <system_error> brings in, name glibc's
   own spelling of the locale type. */
#include <locale.h>
typedef locale_t __locale_t;
