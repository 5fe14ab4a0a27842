#ifndef RECTANGLE_FIXED_H
#define RECTANGLE_FIXED_H

#include <cstddef>

// The longest text format_fixed writes, with its terminating NUL: a sign, the
// 309 digits of the largest double, the point and six decimals.
constexpr std::size_t fixed_text_size = 320;

// Writes `value` into `text` exactly as printf's "%lf" does in the C locale:
// fixed-point, six decimals, correctly rounded, ties to even. Values below
// 2^53 in magnitude are formatted here with integer arithmetic, which spares
// the program the C library's floating-point output path at start-up (see
// bench/run); the rest, infinities and NaN included, are left to it. Returns
// where the text starts, which is somewhere inside `text`.
char *format_fixed(double value, char (&text)[fixed_text_size]);

#endif
