// The program's own fixed-point formatting against the C library's "%lf".

#include "fixed.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

std::string library(double value) {
  char text[fixed_text_size];
  (void)std::snprintf(text, sizeof text, "%lf", value);
  return text;
}

std::string ours(double value) {
  char text[fixed_text_size];
  return format_fixed(value, text);
}

double from_bits(std::uint64_t bits) {
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(FixedFormat, MatchesTheLibraryOnChosenValues) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double two53 = std::ldexp(1.0, 53);
  const double values[] = {
      0.0, -0.0, 1.0, 12.0, 14.0, 0.1, 0.2, 0.020000000000000004, 0.6000000000000001, 1e-7, -1e-7,
      4e-7, 5e-7, 6e-7, 0.9999995, 0.99999949999999999, 9.9999995, 999999.9999995,
      // Exact halves of a millionth: the sixth decimal is rounded to even.
      1.0 / 128, 3.0 / 128, 5.0 / 128, 0.5 + 1.0 / 128, 1000.0 + 3.0 / 128, std::ldexp(1.0, -7),
      std::ldexp(1.0, -20), std::ldexp(1.0, -63), std::ldexp(1.0, -64), std::ldexp(1.0, -127),
      std::ldexp(1.0, -128), std::ldexp(1.0, -1022), 5e-324, std::nextafter(two53, 0.0), two53,
      -two53, std::nextafter(two53, inf), 1e20, 1e308, std::numeric_limits<double>::max(),
      -std::numeric_limits<double>::max(), std::ldexp(1.0, 52) + 0.5, 4503599627370495.5, inf, -inf,
      std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  for (const double value : values) {
    EXPECT_EQ(ours(value), library(value)) << "bits of the value: " << std::hex << [&] {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      return bits;
    }();
  }
}

TEST(FixedFormat, MatchesTheLibraryOnEveryHalfMillionthTie) {
  // k / 128 for every k up to 2^12: all values with at most seven binary
  // fraction digits, among them every exact tie at the sixth decimal.
  for (int k = -4096; k <= 4096; ++k) {
    const double value = k / 128.0;
    ASSERT_EQ(ours(value), library(value)) << k << "/128";
  }
}

TEST(FixedFormat, MatchesTheLibraryOnRandomDoubles) {
  std::uint64_t state = 0x2545f4914f6cdd1dULL; // xorshift64, fixed seed
  auto next = [&state] {
    state ^= state << 13U;
    state ^= state >> 7U;
    state ^= state << 17U;
    return state;
  };
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t random = next();
    // Exponents from 2^-40 to 2^60, where the digits are most varied, and
    // now and then any bit pattern at all.
    const std::uint64_t exponent = i % 8 == 0 ? (random >> 52U) & 0x7ffU : 983 + random % 101;
    const double value = from_bits((random & (std::uint64_t{1} << 63U)) | (exponent << 52U) |
                                   (next() & ((std::uint64_t{1} << 52U) - 1)));
    ASSERT_EQ(ours(value), library(value)) << "value " << value << ", case " << i;
    // Decimal inputs with more than six decimals, many of them near a tie.
    const double decimal = static_cast<double>(random % 100000000000ULL) / 1e7;
    ASSERT_EQ(ours(decimal), library(decimal)) << "value " << decimal << ", case " << i;
  }
}

} // namespace
