#ifndef RECTANGLE_TESTS_EXACT_NUMBER_H
#define RECTANGLE_TESTS_EXACT_NUMBER_H

#include <string>

// An exact reference for reading numbers, in plain integer arithmetic of
// unbounded size: nothing of it is shared with the reader under test or the
// C library's conversions.

// The double nearest to the number that `text` writes, ties to even, with
// overflow to an infinity and underflow to a zero of the number's sign.
// `text` is one whole number as a read takes it: an optional sign, then
// decimal digits with at most one point and an optional exponent (e or E,
// optional sign, digits), or 0x or 0X, hexadecimal digits with at most one
// point and an optional binary exponent (p or P), or inf, infinity, nan or
// nan(chars) in any case. The work grows with the square of the text's
// length and with the size of its exponent, so it is meant for texts of up
// to a few thousand characters.
double exact_double(const std::string &text);

// The decimal expansion, in full, of significand * 2^exponent (a
// significand below 2^64): every dyadic number has a finite one. Plain
// digits with a point where there is a fraction, no exponent: 2^-2 is
// "0.25", 3 * 2^3 is "24".
std::string exact_decimal(unsigned long long significand, int exponent);

#endif
