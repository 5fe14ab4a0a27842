#include "binary64.h"

#include <cstdint>

namespace binary64 {

namespace {

constexpr std::int64_t lowest_exponent = 1 - exponent_bias; // of the smallest normal number
constexpr unsigned significand_width = 64;

// How many of the 64 bits above the highest 1 of `value` (not 0) are 0.
unsigned leading_zeros(Bits value) {
  unsigned count = 0;
  while ((value & sign_bit) == 0) {
    value <<= 1U;
    ++count;
  }
  return count;
}

// normalise_round_pack's rounding, of a significand whose highest 1 stands
// at bit 63.
double round_pack(bool negative, std::int64_t exponent, Bits significand, bool sticky) {
  const Bits sign = negative ? sign_bit : 0;
  if (exponent > exponent_bias) {
    return double_of(sign | infinity_bits);
  }

  // Bits below the 53 a normal double keeps, more below the smallest normal
  // number; past 64 of them the value is below half the smallest subnormal,
  // and rounds to zero.
  const std::int64_t below = (significand_width - 1 - fraction_width) +
                             (exponent < lowest_exponent ? lowest_exponent - exponent : 0);
  if (below > significand_width) {
    return double_of(sign);
  }
  const auto dropped = static_cast<unsigned>(below);
  Bits kept = dropped == significand_width ? 0 : significand >> dropped;
  const Bits rest =
      dropped == significand_width ? significand : significand & ((Bits{1} << dropped) - 1);
  const Bits half = Bits{1} << (dropped - 1);

  // Round to nearest, ties to even; the sticky bits lie below the lowest
  // bit of `rest`, so they only break a tie, upward.
  if (rest > half || (rest == half && (sticky || (kept & 1U) != 0))) {
    ++kept;
  }
  std::int64_t biased = exponent < lowest_exponent ? 0 : exponent + exponent_bias;
  if (kept == (implicit_bit << 1U)) {
    // Rounded up to the next power of two.
    kept >>= 1U;
    ++biased;
  } else if (biased == 0 && (kept & implicit_bit) != 0) {
    // A subnormal rounded up to the smallest normal number.
    biased = 1;
  }
  if (biased >= infinite_exponent) {
    return double_of(sign | infinity_bits);
  }
  return double_of(sign | (static_cast<Bits>(biased) << fraction_width) | (kept & fraction_mask));
}

} // namespace

double normalise_round_pack(bool negative, std::int64_t exponent, Bits significand, bool sticky) {
  if (significand == 0) {
    return double_of(negative ? sign_bit : 0);
  }
  const unsigned zeros = leading_zeros(significand);
  return round_pack(negative, exponent - static_cast<std::int64_t>(zeros), significand << zeros,
                    sticky);
}

} // namespace binary64
