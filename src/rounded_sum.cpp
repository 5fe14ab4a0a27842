#include "rounded_sum.h"

#include "binary64.h"

#include <cstdint>
#include <utility>

namespace {

using namespace binary64;

constexpr Bits quiet_bit = Bits{1} << (fraction_width - 1);
constexpr Bits default_nan = infinity_bits | quiet_bit;

// Bits below the 53 of a significand kept while adding: with nine of them, an
// alignment shift that drops bits leaves a sticky bit far below the rounding
// point, and a sum that loses a leading bit still has eight.
constexpr unsigned extra_bits = 9;

unsigned exponent_of(Bits bits) {
  return static_cast<unsigned>(bits >> fraction_width) & infinite_exponent;
}

bool is_nan(Bits bits) { return (bits & ~sign_bit) > infinity_bits; }

// `value` shifted right by `count`, with a 1 in its lowest bit when any bit
// that fell off was 1, so that rounding still sees the sum was not exact.
Bits shift_right_sticky(Bits value, unsigned count) {
  if (count == 0) {
    return value;
  }
  if (count >= 64) {
    return value != 0 ? 1 : 0;
  }
  const bool lost = (value & ((Bits{1} << count) - 1)) != 0;
  return (value >> count) | (lost ? 1 : 0);
}

} // namespace

double rounded_sum(double x, double y) {
  Bits a = bits_of(x);
  Bits b = bits_of(y);

  if (exponent_of(a) == infinite_exponent || exponent_of(b) == infinite_exponent) {
    if (is_nan(a)) {
      return double_of(a | quiet_bit);
    }
    if (is_nan(b)) {
      return double_of(b | quiet_bit);
    }
    if (exponent_of(a) == exponent_of(b) && (a ^ b) == sign_bit) {
      return double_of(default_nan); // infinity minus infinity
    }
    return exponent_of(a) == infinite_exponent ? x : y;
  }

  // From here on both are finite, and `a` is the larger in magnitude, so the
  // sum takes its sign.
  if ((a & ~sign_bit) < (b & ~sign_bit)) {
    std::swap(a, b);
  }
  const Bits sign = a & sign_bit;
  const bool subtract = ((a ^ b) & sign_bit) != 0;

  // Significand with its implicit leading bit; a subnormal's has none and
  // the scale of exponent 1.
  const unsigned exponent_a = exponent_of(a);
  const unsigned exponent_b = exponent_of(b);
  const Bits significand_a = (a & fraction_mask) | (exponent_a != 0 ? implicit_bit : 0);
  const Bits significand_b = (b & fraction_mask) | (exponent_b != 0 ? implicit_bit : 0);
  const unsigned exponent = exponent_a != 0 ? exponent_a : 1;
  const unsigned scale_b = exponent_b != 0 ? exponent_b : 1;

  // b aligned to a's scale, with the extra bits below both.
  const Bits larger = significand_a << extra_bits;
  const Bits smaller = shift_right_sticky(significand_b << extra_bits, exponent - scale_b);
  Bits sum = subtract ? larger - smaller : larger + smaller;
  if (sum == 0) {
    // An exact zero is -0 only when both operands were negative.
    return double_of(a & b & sign_bit);
  }

  // The sum is `sum` x 2^(exponent - 1023 - 52 - extra_bits), so bit 63 of
  // `sum` stands for 2^(exponent - 1023) times 2^(63 - 52 - extra_bits). A
  // sticky bit, if any, is among the bits rounded off.
  const std::int64_t scale =
      static_cast<std::int64_t>(exponent) - exponent_bias + (63 - fraction_width - extra_bits);
  return normalise_round_pack(sign != 0, scale, sum, false);
}
