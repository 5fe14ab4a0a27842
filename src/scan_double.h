#ifndef RECTANGLE_SCAN_DOUBLE_H
#define RECTANGLE_SCAN_DOUBLE_H

#include "input_reading.h"

#include <cstdio>

// Reads one number from `stream` as glibc's scanf("%lf") does, and returns
// what that returns: 1 when a number was converted into `value`, 0 when the
// characters taken form none (`value` is then left as it was), EOF when the
// stream ended or failed before anything but white space. The reads of one
// input take their characters as `reading` says (input_reading.h): a byte
// order mark at the start is looked at once.
//
// It takes the same characters, those that the manual's "How numbers are
// read" lists: white space, then whatever can still continue a number. The
// first character that cannot is kept in `reading` for the next read, but
// inside one of the words inf, infinity and nan it is taken; in the
// parenthesised part of nan(chars) it is kept, and the read converts
// nothing. The value is the correctly rounded double of what was taken, an
// infinity or a zero beyond the range, whatever the C and C++ runtimes' own
// conversions do; errno is left alone.
// Where glibc's releases differ, it reads as the newest does, which is
// also what the C standard says: nan(chars) takes its parenthesised part,
// and a number whose exponent letter has no digits after it ("1e", "0x1p")
// converts nothing, like one that has no digits at all ("0x."). An unclosed
// parenthesised part is the exception: glibc takes the character that ends
// it, and this reader, as musl, leaves it.
//
// Its memory is fixed, whatever the length of the number: at most 800
// significant decimal digits decide a double's rounding, so the rest are
// only remembered as zero or not, and the exponent is counted, not stored.
// The program reads with it on every platform, so that it reads alike
// whatever its C library: scanf("%lf") reads otherwise from one C library
// and release to the next (mingw-w64's clamps a written exponent, musl's
// drops a NaN's sign, glibc's grew its rules over the releases), rounds some
// hexadecimal numbers wrong (glibc 2.36, musl), and takes memory that grows
// with the length of a number (glibc).
int scan_double(std::FILE *stream, double &value, Reading &reading);

#endif
