#include "hexadecimal_value.h"

#include "binary64.h"

#include <cstdint>

namespace {

using namespace binary64;

constexpr std::int64_t exponent_bias = 1023;
constexpr std::int64_t lowest_exponent = 1 - exponent_bias; // of the smallest normal number
constexpr std::int64_t infinite_biased = infinite_exponent;
constexpr Bits infinity_bits = Bits{infinite_exponent} << fraction_width;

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

// How many of the 64 bits above the highest 1 of `value` (not 0) are 0.
unsigned leading_zeros(Bits value) {
  unsigned count = 0;
  while ((value & sign_bit) == 0) {
    value <<= 1U;
    ++count;
  }
  return count;
}

} // namespace

double hexadecimal_value(bool negative, const char *digits, int count, bool sticky,
                         std::int64_t exponent) {
  const Bits sign = negative ? sign_bit : 0;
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
  if (significand == 0) {
    return double_of(sign);
  }

  // The value is significand * 2^(exponent - 4 * taken), a little more when
  // there are more digits. With its highest 1 moved to bit 63 it is 1.f * 2^scale.
  const unsigned zeros = leading_zeros(significand);
  significand <<= zeros;
  const std::int64_t scale = exponent - 4 * static_cast<std::int64_t>(taken) -
                             static_cast<std::int64_t>(zeros) + (gathered_width - 1);
  if (scale > exponent_bias) {
    return double_of(sign | infinity_bits);
  }

  // Bits below the 53 a normal double keeps, more below the smallest normal
  // number; past 64 of them the value is below half the smallest subnormal,
  // and rounds to zero.
  const std::int64_t below = (gathered_width - 1 - fraction_width) +
                             (scale < lowest_exponent ? lowest_exponent - scale : 0);
  if (below > gathered_width) {
    return double_of(sign);
  }
  const auto dropped = static_cast<unsigned>(below);
  Bits kept = dropped == gathered_width ? 0 : significand >> dropped;
  const Bits rest =
      dropped == gathered_width ? significand : significand & ((Bits{1} << dropped) - 1);
  const Bits half = Bits{1} << (dropped - 1);

  // Round to nearest, ties to even; digits past the gathered ones lie below
  // the last gathered bit, so they only break a tie, upward.
  if (rest > half || (rest == half && (more || (kept & 1U) != 0))) {
    ++kept;
  }
  std::int64_t biased = scale < lowest_exponent ? 0 : scale + exponent_bias;
  if (kept == (implicit_bit << 1U)) {
    // Rounded up to the next power of two.
    kept >>= 1U;
    ++biased;
  } else if (biased == 0 && (kept & implicit_bit) != 0) {
    // A subnormal rounded up to the smallest normal number.
    biased = 1;
  }
  if (biased >= infinite_biased) {
    return double_of(sign | infinity_bits);
  }
  return double_of(sign | (static_cast<Bits>(biased) << fraction_width) | (kept & fraction_mask));
}
