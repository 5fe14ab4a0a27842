#include "hexadecimal_value.h"

#include "binary64.h"

#include <cstdint>

namespace {

using namespace binary64;

// Bits a significand is gathered in before rounding: 16 hexadecimal digits.
constexpr unsigned gathered_width = 64;
constexpr int gathered_digits = 16;

unsigned digit_value(char c) {
  if (c >= '0' && c <= '9') {
    return static_cast<unsigned>(c - '0');
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<unsigned>(c - 'a' + 10);
  }
  return static_cast<unsigned>(c - 'A' + 10);
}

} // namespace

double hexadecimal_value(bool negative, const char *digits, int count, bool sticky,
                         std::int64_t exponent) {
  // The first 16 digits in 64 bits; the rest only tell whether the number
  // goes on past them.
  Bits significand = 0;
  const int taken = count < gathered_digits ? count : gathered_digits;
  for (int i = 0; i < taken; ++i) {
    significand = (significand << 4U) | digit_value(digits[i]);
  }
  bool more = sticky;
  for (int i = taken; i < count && !more; ++i) {
    more = digits[i] != '0';
  }

  // The value is significand * 2^(exponent - 4 * taken), a little more when
  // there are more digits, so bit 63 stands for 2^(exponent - 4 * taken + 63).
  const std::int64_t scale = exponent - 4 * static_cast<std::int64_t>(taken) + (gathered_width - 1);
  return normalise_round_pack(negative, scale, significand, more);
}
