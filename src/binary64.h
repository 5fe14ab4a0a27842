#ifndef RECTANGLE_BINARY64_H
#define RECTANGLE_BINARY64_H

// The fields of an IEEE 754 binary64 number (a double), for the units that
// compute one with integer arithmetic alone.

#include <cstdint>
#include <cstring>

namespace binary64 {

using Bits = std::uint64_t;

constexpr Bits sign_bit = Bits{1} << 63U;
constexpr unsigned fraction_width = 52;
constexpr Bits fraction_mask = (Bits{1} << fraction_width) - 1;
constexpr Bits implicit_bit = Bits{1} << fraction_width;
constexpr unsigned infinite_exponent = 0x7ff;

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

} // namespace binary64

#endif
