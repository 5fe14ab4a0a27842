#ifndef RECTANGLE_HEXADECIMAL_VALUE_H
#define RECTANGLE_HEXADECIMAL_VALUE_H

#include <cstdint>

// The double nearest to 0.DIGITS times 2^`exponent`, negated when
// `negative`: DIGITS are the `count` hexadecimal digits at `digits` (0-9,
// a-f, A-F), the first of them not 0 unless `count` is 0, followed, when
// `sticky`, by more digits that are not all 0. Rounded once, to nearest
// with ties to even, as IEEE 754 binary64 says: subnormal numbers where the
// value is below the smallest normal one, an infinity past the largest
// double, a zero of the sign below half the smallest subnormal. It is
// computed with integer arithmetic alone, so the C runtime's conversions and
// floating-point modes play no part.
double hexadecimal_value(bool negative, const char *digits, int count, bool sticky,
                         std::int64_t exponent);

#endif
