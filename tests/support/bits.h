#ifndef RECTANGLE_TESTS_BITS_H
#define RECTANGLE_TESTS_BITS_H

// A double's bits, and the one equality of doubles that the tests use.

#include <cmath>
#include <cstdint>
#include <cstring>

inline std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

inline double double_of(std::uint64_t bits) {
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The same value: the same bits, so that 0 and -0 differ; or, for NaNs,
// both NaNs with the same sign, whatever their payloads. Where a NaN's
// payload is promised, compare bits_of.
inline bool same_value(double a, double b) {
  return std::isnan(a) ? std::isnan(b) && std::signbit(a) == std::signbit(b)
                       : bits_of(a) == bits_of(b);
}

#endif
