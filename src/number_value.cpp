#include "number_value.h"

#include "hexadecimal_value.h"

#include <cstdint>
#include <fast_float/fast_float.h>
#include <limits>
#include <system_error>

double number_value(bool negative, bool hexadecimal, Digits &digits, std::int64_t written) {
  if (hexadecimal) {
    return hexadecimal_value(negative, digits.text, digits.count, digits.sticky,
                             digits.exponent * 4 + written);
  }
  // fast_float reads DIGITS[1]e<exponent>, written after the digits where
  // they stand, and its value is negated after: rounding to nearest is the
  // same on both sides of zero. A sticky digit only follows a full set, so an
  // empty set needs a 0. (The exponent's digits are written here: snprintf's
  // formatting machinery would cost the program more at start-up than the
  // whole conversion, and std::to_chars is a call into libc++ 14's shared
  // library (std::__itoa::__u64toa), which would make the program load the
  // C++ runtime.)
  const std::int64_t limit = 2000;
  std::int64_t exponent = digits.exponent + written;
  exponent = exponent > limit ? limit : exponent < -limit ? -limit : exponent;
  char *end = digits.text + digits.count;
  std::int64_t scale = exponent - digits.count;
  if (digits.sticky || digits.count == 0) {
    *end++ = digits.sticky ? '1' : '0';
    --scale;
  }
  *end++ = 'e';
  if (scale < 0) {
    *end++ = '-';
  }
  char reversed[8];
  int places = 0;
  for (std::int64_t left = scale < 0 ? -scale : scale; places == 0 || left > 0; left /= 10) {
    reversed[places++] = static_cast<char>('0' + left % 10);
  }
  while (places > 0) {
    *end++ = reversed[--places];
  }
  double magnitude = 0.0;
  const fast_float::from_chars_result converted =
      fast_float::from_chars(digits.text, end, magnitude);
  if (converted.ec == std::errc::result_out_of_range) {
    // fast_float 3.9 (Debian 12's) gives the infinity or the zero of a
    // number out of range without saying so, and this branch never runs
    // there; later releases (Debian 13's, on which the fresh Debian 13
    // machine runs the unit tests) say so too. The value is set here all the
    // same, since std::from_chars' rule is to leave it alone: 0.DIGITS
    // scaled up by a positive exponent is the one that overflows.
    magnitude = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -magnitude : magnitude;
}
