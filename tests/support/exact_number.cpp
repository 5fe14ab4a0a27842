#include "exact_number.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// A natural number of any size, in 32-bit words, least significant first,
// with no leading zero word (zero has none at all).
using Big = std::vector<std::uint32_t>;

void trim(Big &a) {
  while (!a.empty() && a.back() == 0) {
    a.pop_back();
  }
}

// a = a * factor + addend
void multiply_add(Big &a, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t &word : a) {
    carry += std::uint64_t{word} * factor;
    word = static_cast<std::uint32_t>(carry);
    carry >>= 32U;
  }
  if (carry != 0) {
    a.push_back(static_cast<std::uint32_t>(carry));
  }
}

// a = a / divisor, returning the remainder
std::uint32_t divide_small(Big &a, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    const std::uint64_t current = (remainder << 32U) | a[i];
    a[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  trim(a);
  return static_cast<std::uint32_t>(remainder);
}

Big shifted(const Big &a, std::size_t bits) {
  if (a.empty()) {
    return {}; // (not a copy of `a`: g++ 14 at -O3 warns of a null copy from an empty vector)
  }
  Big result(bits / 32, 0);
  const unsigned within = bits % 32;
  std::uint32_t carry = 0;
  for (const std::uint32_t word : a) {
    result.push_back(within == 0 ? word : (word << within) | carry);
    carry = within == 0 ? 0 : word >> (32 - within);
  }
  result.push_back(carry);
  trim(result);
  return result;
}

int compare(const Big &a, const Big &b) {
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

void subtract(Big &a, const Big &b) { // a >= b
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t word = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
    borrow = word < 0 ? 1 : 0;
    a[i] = static_cast<std::uint32_t>(word + (borrow << 32U));
  }
  trim(a);
}

std::int64_t bit_length(const Big &a) {
  if (a.empty()) {
    return 0;
  }
  std::int64_t length = 32 * static_cast<std::int64_t>(a.size() - 1);
  for (std::uint32_t top = a.back(); top != 0; top >>= 1U) {
    ++length;
  }
  return length;
}

// The quotient of numerator / (denominator * 2^scale), which is below 2^56,
// and how twice the remainder compares with the divisor: the rounding's
// deciding half.
struct Quotient {
  std::uint64_t value = 0;
  int half = 0; // -1 below a half, 0 exactly a half, 1 above
};

Quotient divide(const Big &numerator, const Big &denominator, std::int64_t scale) {
  Big remainder = scale < 0 ? shifted(numerator, static_cast<std::size_t>(-scale)) : numerator;
  const Big divisor =
      scale > 0 ? shifted(denominator, static_cast<std::size_t>(scale)) : denominator;
  Quotient quotient;
  for (int bit = 56; bit-- > 0;) {
    const Big part = shifted(divisor, static_cast<std::size_t>(bit));
    if (compare(remainder, part) >= 0) {
      subtract(remainder, part);
      quotient.value |= std::uint64_t{1} << static_cast<unsigned>(bit);
    }
  }
  quotient.half = compare(shifted(remainder, 1), divisor);
  return quotient;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int digit_value(char c) {
  c = lower(c);
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

double exact_double(const std::string &text) {
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    at = 1;
  }
  const double sign = negative ? -1.0 : 1.0;
  if (at < text.size() && lower(text[at]) == 'i') {
    return sign * std::numeric_limits<double>::infinity();
  }
  if (at < text.size() && lower(text[at]) == 'n') {
    return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
  }
  const bool hexadecimal = text.size() >= at + 2 && text[at] == '0' && lower(text[at + 1]) == 'x';
  if (hexadecimal) {
    at += 2;
  }

  // The number is digits * base^exponent (decimal) or * 2^exponent
  // (hexadecimal), the digits read as one integer.
  Big digits;
  std::int64_t exponent = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    const int value = digit_value(c);
    if (value >= 0 && (hexadecimal || value < 10)) {
      multiply_add(digits, hexadecimal ? 16 : 10, static_cast<std::uint32_t>(value));
      exponent -= point ? (hexadecimal ? 4 : 1) : 0;
    } else if (c == '.') {
      point = true;
    } else {
      break; // the exponent letter
    }
  }
  std::int64_t written = 0;
  bool written_negative = false;
  for (++at; at < text.size(); ++at) {
    if (text[at] == '-' || text[at] == '+') {
      written_negative = text[at] == '-';
    } else if (written < 1000000000000LL) {
      written = written * 10 + (text[at] - '0');
    }
  }
  exponent += written_negative ? -written : written;
  trim(digits);
  if (digits.empty()) {
    return sign * 0.0;
  }

  // Far beyond the range either way, by a margin wider than the slack of
  // this estimate of the binary magnitude.
  const std::int64_t length = bit_length(digits);
  const double magnitude = static_cast<double>(length) +
                           static_cast<double>(exponent) * (hexadecimal ? 1.0 : std::log2(10.0));
  if (magnitude > 1100.0) {
    return sign * std::numeric_limits<double>::infinity();
  }
  if (magnitude < -1200.0) {
    return sign * 0.0;
  }

  Big numerator = digits;
  Big denominator{1};
  const auto places = static_cast<std::size_t>(exponent >= 0 ? exponent : -exponent);
  if (hexadecimal) {
    (exponent >= 0 ? numerator : denominator) =
        shifted(exponent >= 0 ? numerator : denominator, places);
  } else {
    for (std::size_t i = 0; i < places; ++i) {
      multiply_add(exponent >= 0 ? numerator : denominator, 10, 0);
    }
  }

  // value = quotient * 2^scale, with a quotient of 53 bits, or fewer at the
  // bottom of the range, where the scale stops at the smallest subnormal's.
  std::int64_t scale =
      std::max<std::int64_t>(bit_length(numerator) - bit_length(denominator) - 53, -1074);
  Quotient quotient = divide(numerator, denominator, scale);
  const std::uint64_t limit = std::uint64_t{1} << 53U;
  if (quotient.value >= limit) {
    ++scale;
    quotient = divide(numerator, denominator, scale);
  }
  std::uint64_t rounded = quotient.value;
  if (quotient.half > 0 || (quotient.half == 0 && (rounded & 1U) != 0)) {
    ++rounded;
  }
  if (rounded == limit) {
    rounded >>= 1U;
    ++scale;
  }
  if (scale > 1024 - 53) {
    return sign * std::numeric_limits<double>::infinity();
  }
  return sign * std::ldexp(static_cast<double>(rounded), static_cast<int>(scale));
}

std::string exact_decimal(unsigned long long significand, int exponent) {
  Big number;
  for (unsigned long long rest = significand; rest != 0; rest >>= 32U) {
    number.push_back(static_cast<std::uint32_t>(rest));
  }
  const std::size_t places = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
  if (exponent >= 0) {
    number = shifted(number, static_cast<std::size_t>(exponent));
  } else {
    for (std::size_t i = 0; i < places; ++i) {
      multiply_add(number, 5, 0); // n * 2^-k = n * 5^k / 10^k
    }
  }
  std::string digits;
  while (!number.empty()) {
    digits.insert(0, 1, static_cast<char>('0' + divide_small(number, 10)));
  }
  if (digits.size() <= places) {
    digits.insert(0, places - digits.size() + 1, '0');
  }
  if (places == 0) {
    return digits;
  }
  std::string result =
      digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
  while (result.back() == '0') {
    result.pop_back();
  }
  if (result.back() == '.') {
    result.pop_back();
  }
  return result;
}
