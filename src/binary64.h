#ifndef RECTANGLE_BINARY64_H
#define RECTANGLE_BINARY64_H

// The fields of an IEEE 754 binary64 number (a double), and the one routine
// that normalises, rounds and packs one, for the units that compute a double
// with integer arithmetic alone (the sum, the hexadecimal conversion).

#include <cstdint>
#include <cstring>

namespace binary64 {

using Bits = std::uint64_t;

constexpr Bits sign_bit = Bits{1} << 63U;
constexpr unsigned fraction_width = 52;
constexpr Bits fraction_mask = (Bits{1} << fraction_width) - 1;
constexpr Bits implicit_bit = Bits{1} << fraction_width;
constexpr unsigned infinite_exponent = 0x7ff;
constexpr Bits infinity_bits = Bits{infinite_exponent} << fraction_width;
constexpr std::int64_t exponent_bias = 1023;

inline Bits bits_of(double value) {
  Bits bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

inline double double_of(Bits bits) {
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The double nearest to `significand` x 2^(`exponent` - 63), a little more
// when `sticky` (bits not all 0 lie below the lowest one), negated when
// `negative`: `exponent` is the power of two of bit 63, wherever the highest
// 1 of `significand` stands, and a significand of 0 is a zero of the sign.
// The significand is first moved up until its highest 1 stands at bit 63,
// then rounded once, to nearest with ties to even, as IEEE 754 binary64
// says: a subnormal number below the smallest normal one (and the smallest
// normal one where a subnormal rounds up to it), an infinity past the
// largest double, a zero of the sign below half the smallest subnormal.
double normalise_round_pack(bool negative, std::int64_t exponent, Bits significand, bool sticky);

} // namespace binary64

#endif
