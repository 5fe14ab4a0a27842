// The integer addition that targets without a floating-point unit use for the
// perimeter, against an exact reference: each sum is formed exactly, as an
// integer count of the smallest subnormal (2^-1074) wide enough for any two
// doubles, and rounded to nearest, ties to even, from there. Where the
// hardware adds doubles, it must agree with both.

#include "bits.h"
#include "random.h"
#include "rounded_sum.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bits = std::uint64_t;

// ---- The reference: exact sums of magnitudes in units of 2^-1074 ----

// 2^-1074 to 2^1024 and a carry: 2,099 bits in 32-bit words.
constexpr size_t words = 66;
using Wide = std::array<std::uint32_t, words>;

// |value| of a finite double as an integer count of 2^-1074.
Wide wide_of(Bits bits) {
  const unsigned exponent = static_cast<unsigned>(bits >> 52U) & 0x7ffU;
  const Bits significand = (bits & ((Bits{1} << 52U) - 1)) | (exponent != 0 ? Bits{1} << 52U : 0);
  const unsigned shift = exponent != 0 ? exponent - 1 : 0;
  Wide wide{};
  for (unsigned place = 0; place < 53; ++place) {
    if (((significand >> place) & 1U) != 0) {
      const unsigned at = place + shift;
      wide[at / 32] |= std::uint32_t{1} << (at % 32);
    }
  }
  return wide;
}

int compare(const Wide &a, const Wide &b) {
  for (size_t i = words; i-- > 0;) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

Wide add(const Wide &a, const Wide &b) {
  Wide sum{};
  std::uint64_t carry = 0;
  for (size_t i = 0; i < words; ++i) {
    carry += std::uint64_t{a[i]} + b[i];
    sum[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32U;
  }
  return sum;
}

Wide subtract(const Wide &a, const Wide &b) { // a >= b
  Wide difference{};
  std::int64_t borrow = 0;
  for (size_t i = 0; i < words; ++i) {
    std::int64_t word = std::int64_t{a[i]} - b[i] - borrow;
    borrow = word < 0 ? 1 : 0;
    difference[i] = static_cast<std::uint32_t>(word + (borrow << 32U));
  }
  return difference;
}

bool bit(const Wide &wide, unsigned at) { return ((wide[at / 32] >> (at % 32)) & 1U) != 0; }

// Whether any of the bits below bit `end` is set.
bool any_bit_below(const Wide &wide, unsigned end) {
  for (size_t i = 0; i < end / 32; ++i) {
    if (wide[i] != 0) {
      return true;
    }
  }
  const std::uint32_t partial = (std::uint32_t{1} << (end % 32)) - 1;
  return (wide[end / 32] & partial) != 0;
}

// The nearest double to a nonzero exact magnitude, ties to even, with `sign`.
Bits rounded(const Wide &magnitude, Bits sign) {
  size_t top_word = words - 1;
  while (magnitude[top_word] == 0) {
    --top_word;
  }
  auto top = static_cast<unsigned>(top_word * 32 + 31);
  while (!bit(magnitude, top)) {
    --top;
  }
  // Keep 53 bits from the top, or every bit down to 2^-1074 when there are
  // fewer: the result is then exact (a subnormal, or the smallest normals).
  const unsigned low = top >= 52 ? top - 52 : 0;
  Bits significand = 0;
  for (unsigned at = top + 1; at-- > low;) {
    significand = (significand << 1U) | (bit(magnitude, at) ? 1U : 0U);
  }
  if (low > 0) {
    // Up when more than half a unit is left over, or exactly half with an
    // odd significand.
    const bool half = bit(magnitude, low - 1);
    if (half && (any_bit_below(magnitude, low - 1) || (significand & 1U) != 0)) {
      ++significand;
    }
  }
  unsigned scale = low; // the significand counts units of 2^(scale - 1074)
  if (significand == Bits{1} << 53U) {
    significand >>= 1U;
    ++scale;
  }
  // A normal double holds its leading bit implicitly and its exponent field
  // is scale + 1; a subnormal (no bit 52) has field 0 and scale 0.
  if (scale + 1 >= 0x7ff) {
    return sign | (Bits{0x7ff} << 52U);
  }
  const Bits field = (significand >> 52U) != 0 ? scale + 1 : 0;
  return sign | (field << 52U) | (significand & ((Bits{1} << 52U) - 1));
}

bool is_nan(Bits bits) { return (bits << 1U) > (Bits{0x7ff} << 53U); }
bool is_infinite(Bits bits) { return (bits << 1U) == (Bits{0x7ff} << 53U); }

// IEEE 754 leaves a NaN's sign and payload to the implementation; this one
// promises the first NaN operand, quieted, and for infinity minus infinity
// the default NaN with its sign clear.
Bits reference_sum(Bits a, Bits b) {
  constexpr Bits sign = Bits{1} << 63U;
  constexpr Bits quiet = Bits{1} << 51U;
  constexpr Bits default_nan = Bits{0x7ff8} << 48U;
  if (is_nan(a) || is_nan(b)) {
    return (is_nan(a) ? a : b) | quiet;
  }
  if (is_infinite(a) || is_infinite(b)) {
    if (is_infinite(a) && is_infinite(b) && a != b) {
      return default_nan;
    }
    return is_infinite(a) ? a : b;
  }
  const Wide x = wide_of(a);
  const Wide y = wide_of(b);
  if ((a & sign) == (b & sign)) {
    const Wide sum = add(x, y);
    return compare(sum, Wide{}) == 0 ? a & b & sign : rounded(sum, a & sign);
  }
  const int order = compare(x, y);
  if (order == 0) {
    return 0; // an exact zero from opposite signs is +0
  }
  return order > 0 ? rounded(subtract(x, y), a & sign) : rounded(subtract(y, x), b & sign);
}

// ---- Checking ----

std::string describe(Bits bits) {
  char text[64];
  (void)std::snprintf(text, sizeof text, "%.17g (0x%016llx)", double_of(bits),
                      static_cast<unsigned long long>(bits));
  return text;
}

// Hardware addition is a second reference where doubles are added by the
// processor; without a floating-point unit it is a runtime routine's, which
// is what rounded_sum stands in for.
#if defined(__SOFTFP__)
constexpr bool hardware_is_a_reference = false;
#else
constexpr bool hardware_is_a_reference = true;
#endif

class RoundedSum : public testing::Test {
protected:
  // Checks a + b and b + a, bit for bit. The hardware's NaNs are its own:
  // of them only that they are NaNs is compared.
  void check(Bits a, Bits b) {
    for (int order = 0; order < 2; ++order) {
      const Bits x = order == 0 ? a : b;
      const Bits y = order == 0 ? b : a;
      const Bits expected = reference_sum(x, y);
      const Bits actual = bits_of(rounded_sum(double_of(x), double_of(y)));
      ++checked_;
      if (actual != expected && failures_++ < 20) {
        ADD_FAILURE() << describe(x) << " + " << describe(y) << " gave " << describe(actual)
                      << ", expected " << describe(expected);
      }
      if (hardware_is_a_reference) {
        const volatile double left = double_of(x);
        const volatile double right = double_of(y);
        const Bits hardware = bits_of(left + right);
        const bool agrees = is_nan(expected) ? is_nan(hardware) : hardware == expected;
        if (!agrees && failures_++ < 20) {
          ADD_FAILURE() << "the reference and the hardware differ on " << describe(x) << " + "
                        << describe(y) << ": " << describe(expected) << " and "
                        << describe(hardware);
        }
      }
    }
  }

  void check_with_all_signs(Bits a, Bits b) {
    constexpr Bits sign = Bits{1} << 63U;
    for (const Bits sa : {Bits{0}, sign}) {
      for (const Bits sb : {Bits{0}, sign}) {
        check(a | sa, b | sb);
      }
    }
  }

  ~RoundedSum() override { std::printf("rounded_sum checked on %zu sums\n", checked_); }

  Bits random() { return random_.next(); }

  size_t checked_ = 0;
  size_t failures_ = 0;
  Random random_{20261222};
};

constexpr Bits fraction_mask = (Bits{1} << 52U) - 1;

Bits make(unsigned exponent_field, Bits fraction) {
  return (Bits{exponent_field} << 52U) | (fraction & fraction_mask);
}

// Significands that round, carry and cancel differently: a power of two,
// all ones, a lone low bit, alternating bits, and halves that make ties.
const Bits fractions[] = {0,
                          fraction_mask,
                          1,
                          0x5555555555555,
                          0xaaaaaaaaaaaaa,
                          0x8000000000000,
                          0x8000000000001,
                          0xfffffffffffff - 1,
                          0x0000000000800,
                          0x123456789abcd};

TEST_F(RoundedSum, EveryExponentDifferenceBothSigns) {
  // Exponent fields near the bottom (subnormal neighbours), the middle and
  // the top (overflow), and every distance from 0 to past 64.
  for (const unsigned high : {1U, 2U, 60U, 1023U, 2046U}) {
    for (unsigned distance = 0; distance <= 70 && distance < high + 1; ++distance) {
      for (const Bits fa : fractions) {
        for (const Bits fb : fractions) {
          check_with_all_signs(make(high, fa), make(high - distance, fb));
        }
      }
    }
  }
}

TEST_F(RoundedSum, CancellationOfOneOrManyBits) {
  // x and x minus a few units in the last place, at and across an exponent
  // boundary, leave anything from one bit to all 53 cancelled.
  for (const unsigned exponent : {1U, 2U, 3U, 600U, 1023U, 2046U}) {
    for (const Bits fraction : fractions) {
      const Bits x = make(exponent, fraction);
      for (Bits units = 1; units <= 70; ++units) {
        check(x, (x - units) | (Bits{1} << 63U));
        check(x, (x + units) | (Bits{1} << 63U));
      }
    }
  }
}

TEST_F(RoundedSum, ExactTiesRoundToEven) {
  const double one = 1.0;
  const double half_unit = std::ldexp(1.0, -53);
  // 1 + half a unit: a tie, to the even 1. The next double up is odd, and
  // its tie goes up. A quarter unit and just above or below half a unit are
  // no ties; with the signs mixed, the same amounts are taken away.
  for (const double base : {one, std::nextafter(one, 2.0), 3.0, std::ldexp(1.0, 1000)}) {
    const double half = std::ldexp(half_unit, std::ilogb(base));
    check_with_all_signs(bits_of(base), bits_of(half));
    check_with_all_signs(bits_of(base), bits_of(half / 2));
    check_with_all_signs(bits_of(base), bits_of(half + std::ldexp(half, -52)));
    check_with_all_signs(bits_of(base), bits_of(half - std::ldexp(half, -53)));
  }
  // The largest double plus half its unit is a tie with an odd significand,
  // so it rounds up, to infinity.
  const Bits largest = bits_of(std::numeric_limits<double>::max());
  check_with_all_signs(largest, make(2046 - 53, 0));
  check_with_all_signs(largest, make(2046 - 54, 0));
}

TEST_F(RoundedSum, SubnormalsZerosInfinitiesAndNans) {
  const Bits smallest = 1;
  const Bits largest_subnormal = fraction_mask;
  const Bits smallest_normal = make(1, 0);
  const Bits infinity = make(0x7ff, 0);
  const Bits quiet_nan = make(0x7ff, Bits{1} << 51U);
  const Bits signalling_nan = make(0x7ff, 1);
  const Bits special[] = {0,
                          smallest,
                          2,
                          3,
                          largest_subnormal,
                          largest_subnormal - 1,
                          smallest_normal,
                          smallest_normal + 1,
                          make(2, 0),
                          bits_of(1.0),
                          bits_of(std::numeric_limits<double>::max()),
                          infinity,
                          quiet_nan,
                          signalling_nan};
  for (const Bits a : special) {
    for (const Bits b : special) {
      check_with_all_signs(a, b);
    }
  }
}

TEST_F(RoundedSum, RandomPairs) {
  for (int i = 0; i < 100000; ++i) {
    const Bits a = random();
    Bits b = random();
    // Mostly with exponents close enough to interact, as sums usually are.
    if (i % 4 != 0) {
      const auto distance = static_cast<int>(random() % 66);
      const int exponent = static_cast<int>((a >> 52U) & 0x7ffU) - distance;
      b = (b & ~(Bits{0x7ff} << 52U)) | (static_cast<Bits>(exponent < 0 ? 0 : exponent) << 52U);
    }
    check(a, b);
  }
}

} // namespace
