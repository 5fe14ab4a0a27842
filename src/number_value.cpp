#include "number_value.h"

#include "hexadecimal_value.h"

#include <cstdint>
#include <cstdio>
#include <fast_float/fast_float.h>
#include <limits>
#include <system_error>

double number_value(bool negative, bool hexadecimal, const Digits &digits, std::int64_t written) {
  if (hexadecimal) {
    return hexadecimal_value(negative, digits.text, digits.count, digits.sticky,
                             digits.exponent * 4 + written);
  }
  const std::int64_t limit = 2000;
  std::int64_t exponent = digits.exponent + written;
  exponent = exponent > limit ? limit : exponent < -limit ? -limit : exponent;
  // A sticky digit only follows a full set, so an empty set needs a 0.
  char text[Digits::capacity + 16];
  const int length = std::snprintf(text, sizeof text, "%s0.%.*s%se%d", negative ? "-" : "",
                                   digits.count, digits.text,
                                   digits.sticky       ? "1"
                                   : digits.count == 0 ? "0"
                                                       : "",
                                   static_cast<int>(exponent));
  double value = 0.0;
  const fast_float::from_chars_result converted =
      fast_float::from_chars(text, text + length, value);
  if (converted.ec == std::errc::result_out_of_range) {
    // A release of fast_float that tells a number out of range may leave the
    // value alone; 0.DIGITS scaled up by a positive exponent is the one that
    // overflows.
    const double magnitude = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    value = negative ? -magnitude : magnitude;
  }
  return value;
}
