#include "fixed.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint64_t million = 1000000;

// Writes the decimal digits of `number` so that they end just before `end`,
// at least `minimum` of them (leading zeros), and returns where they start.
char *digits_before(char *end, std::uint64_t number, int minimum) {
  int written = 0;
  while (number != 0 || written < minimum) {
    *--end = static_cast<char>('0' + number % 10);
    number /= 10;
    ++written;
  }
  return end;
}

char *format_with_library(double value, char (&text)[fixed_text_size]) {
  (void)std::snprintf(text, fixed_text_size, "%lf", value);
  return text;
}

} // namespace

#ifdef __SIZEOF_INT128__

using wide = __uint128_t; // a GCC and Clang extension on 64-bit targets

char *format_fixed(double value, char (&text)[fixed_text_size]) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63U) != 0;
  const auto biased_exponent = static_cast<int>((bits >> 52U) & 0x7ffU);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52U) - 1);
  if (biased_exponent >= 1023 + 53) {
    return format_with_library(value, text); // 2^53 and above, infinity, NaN
  }
  if (biased_exponent != 0) {
    mantissa |= std::uint64_t{1} << 52U;
  }
  // |value| = mantissa / 2^shift exactly, with 0 <= shift <= 1074.
  const auto shift = static_cast<unsigned>(1075 - (biased_exponent == 0 ? 1 : biased_exponent));

  std::uint64_t whole = 0;
  std::uint64_t part = mantissa; // the fraction is part / 2^shift
  if (shift < 64) {
    whole = mantissa >> shift;
    part = mantissa & ((std::uint64_t{1} << shift) - 1);
  }
  // Millionths: part * 10^6 / 2^shift, rounded to nearest, ties to even.
  std::uint64_t millionths = 0;
  if (shift > 0 && shift < 128) {
    const wide scaled = wide{part} * million;
    const auto quotient = static_cast<std::uint64_t>(scaled >> shift);
    const wide remainder = scaled & ((wide{1} << shift) - 1);
    const wide half = wide{1} << (shift - 1);
    millionths = quotient;
    if (remainder > half || (remainder == half && (quotient & 1U) != 0)) {
      ++millionths;
    }
  } // with shift >= 128 the fraction is below 2^-75: zero millionths
  if (millionths == million) {
    ++whole;
    millionths = 0;
  }

  char *const end = text + fixed_text_size - 1;
  *end = '\0';
  char *start = digits_before(end, millionths, 6);
  *--start = '.';
  start = digits_before(start, whole, 1);
  if (negative) {
    *--start = '-';
  }
  return start;
}

#else

char *format_fixed(double value, char (&text)[fixed_text_size]) {
  return format_with_library(value, text);
}

#endif
