// The number reader's conversion, the current one against the one it
// replaced, on a million random decimal and a million random hexadecimal
// numbers given as the reader holds them (significant digits and a power of
// the base). Each is timed over the whole set, best of five rounds, and
// their results are compared.
//
// The current one: hexadecimal_value for hexadecimal numbers; the digits
// written out as 0.DIGITSe<exponent> and converted by fast_float for
// decimal ones. The replaced one wrote both out and converted them with the
// C++ library's from_chars, or with the C library's strtod where the C++
// library has no from_chars for doubles (libc++ before 17, as for WASI).

#include "hexadecimal_value.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fast_float/fast_float.h>
#include <limits>
#include <system_error>
#include <vector>

namespace {

struct Number {
  bool hexadecimal;
  char digits[24]; // the first not 0, then at most 20 more
  int count;
  std::int64_t exponent;
};

std::uint64_t state = 20261226;
std::uint64_t next() { // splitmix64
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31U);
}

std::vector<Number> numbers(bool hexadecimal, int count) {
  const char *const digit = "0123456789abcdef";
  const unsigned base = hexadecimal ? 16 : 10;
  std::vector<Number> made;
  for (int i = 0; i < count; ++i) {
    Number n{hexadecimal, {}, 0, 0};
    n.digits[n.count++] = digit[1 + next() % (base - 1)];
    for (std::uint64_t length = next() % (hexadecimal ? 20 : 19); length > 0; --length) {
      n.digits[n.count++] = digit[next() % base];
    }
    n.exponent = hexadecimal ? static_cast<std::int64_t>(next() % 2150) - 1100
                             : static_cast<std::int64_t>(next() % 640) - 330;
    made.push_back(n);
  }
  return made;
}

int text_of(char *text, std::size_t size, const char *prefix, const Number &n) {
  return std::snprintf(text, size, "%s0.%s%c%lld", prefix, n.digits, n.hexadecimal ? 'p' : 'e',
                       static_cast<long long>(n.exponent));
}

double current(const Number &n) {
  if (n.hexadecimal) {
    return hexadecimal_value(false, n.digits, n.count, false, n.exponent);
  }
  char text[128];
  const int length = text_of(text, sizeof text, "", n);
  double value = 0.0;
  (void)fast_float::from_chars(text, text + length, value);
  return value;
}

double replaced(const Number &n) {
  char text[128];
#if defined(__cpp_lib_to_chars)
  const int length = text_of(text, sizeof text, "", n);
  double value = 0.0;
  const std::from_chars_result converted =
      std::from_chars(text, text + length, value,
                      n.hexadecimal ? std::chars_format::hex : std::chars_format::general);
  if (converted.ec == std::errc::result_out_of_range) {
    value = n.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
#else
  (void)text_of(text, sizeof text, n.hexadecimal ? "0x" : "", n);
  return std::strtod(text, nullptr);
#endif
}

template <class Convert> double best_ns(const std::vector<Number> &set, Convert convert) {
  double best = 1e300;
  volatile double sink = 0.0;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (const Number &n : set) {
      sink = sink + convert(n);
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / static_cast<double>(set.size()));
  }
  return best;
}

} // namespace

int main() {
  const int count = 1000000;
  std::printf("| numbers | current ns each | replaced ns each | replaced / current | results that "
              "differ |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  for (const bool hexadecimal : {false, true}) {
    const std::vector<Number> set = numbers(hexadecimal, count);
    int differ = 0;
    for (const Number &n : set) {
      const double a = current(n);
      const double b = replaced(n);
      differ += a == b || (a != a && b != b) ? 0 : 1;
    }
    const double now = best_ns(set, current);
    const double before = best_ns(set, replaced);
    std::printf("| %d %s | %.1f | %.1f | %.2f | %d |\n", count,
                hexadecimal ? "hexadecimal" : "decimal", now, before, before / now, differ);
  }
  return 0;
}
