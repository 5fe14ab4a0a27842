// compute_area_and_perimeter, bit for bit: a table of sides and the doubles
// that the area and the perimeter must be, each the exact product or sum
// rounded once to nearest, worked out apart from the code and written as
// the shortest literal of that double. The table holds the cases where
// rounding twice (x87), a fused multiply-add or another order of the sum
// gives another double, and the signed zeros, infinities and NaNs; a last
// test holds that the results' locations are only written.

#include "bits.h"
#include "rectangle.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A NaN that the arithmetic makes (infinity minus infinity, infinity times
// zero) takes its sign from the processor, or from the runtime routine where
// doubles are computed in software: amd64 and i386 set it. The test makes
// its own by the same kind of operation, apart from the code under test.
const double nan_of_a_sum = [] {
  const volatile double infinity = inf;
  return infinity + -infinity;
}();
const double nan_of_a_product = [] {
  const volatile double infinity = inf;
  const volatile double zero = 0.0;
  return infinity * zero;
}();

std::string hex_bits(double value) {
  char text[24];
  (void)std::snprintf(text, sizeof text, "0x%016llx",
                      static_cast<unsigned long long>(bits_of(value)));
  return text;
}

// same_value, with both values' bits when they differ.
testing::AssertionResult same_double(const char *actual_text, const char *expected_text,
                                     double actual, double expected) {
  if (same_value(actual, expected)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << actual_text << " is " << testing::PrintToString(actual) << " (bits " << hex_bits(actual)
         << "), expected " << expected_text << " = " << testing::PrintToString(expected)
         << " (bits " << hex_bits(expected) << ")";
}

struct Case {
  const char *name;
  double width;
  double length;
  double area;
  double perimeter;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Computation : public testing::TestWithParam<Case> {};

TEST_P(Computation, GivesBitExactResults) {
  const Case &c = GetParam();
  double area = 0.0;
  double perimeter = 0.0;
  compute_area_and_perimeter(c.width, c.length, area, perimeter);
  EXPECT_PRED_FORMAT2(same_double, area, c.area);
  EXPECT_PRED_FORMAT2(same_double, perimeter, c.perimeter);
}

// The decimal literals below are the shortest forms that identify each double.
INSTANTIATE_TEST_SUITE_P(
    Cases, Computation,
    testing::Values(Case{"whole_numbers", 3, 4, 12, 14}, Case{"fraction", 2.5, 4, 10, 13},
                    Case{"negative_side_accepted", -3, 4, -12, 2}, Case{"zero_length", 5, 0, 0, 10},
                    // Both results rounded once per operation: 0.1*0.2 and 0.2+0.4.
                    Case{"rounding_of_tenths", 0.1, 0.2, 0.020000000000000004, 0.6000000000000001},
                    Case{"rounding_of_thirds", 1.0 / 3, 2.0 / 3, 0.2222222222222222, 2},
                    // Products whose exact value, rounded first to a 64-bit
                    // significand (x87), lies halfway between two doubles: rounded
                    // twice, they come out one unit in the last place off.
                    Case{"product_not_rounded_twice", 25585.514, 4578434, 117141587205.076,
                         9208039.028},
                    Case{"larger_product_not_rounded_twice", 41954020, 831126.3, 34869089412726.004,
                         85570292.6},
                    // The sign of a zero product follows the signs of the sides.
                    Case{"negative_zero_side", -0.0, 4, -0.0, 8},
                    Case{"both_sides_negative_zero", -0.0, -0.0, 0.0, -0.0},
                    Case{"overflow_to_infinity", 1e308, 1e308, inf, inf},
                    // Each side is doubled before the sum: both doublings overflow, and
                    // inf + -inf is NaN. A fused multiply-add or 2*(width+length) gives
                    // -inf or 0 here instead.
                    Case{"opposite_overflowing_sides", 1e308, -1e308, -inf, nan_of_a_sum},
                    Case{"one_doubling_overflows", 1e308, -0.5e308, -inf, inf},
                    Case{"opposite_large_sides", 1e200, -1e200, -inf, 0.0},
                    Case{"subnormal_area", 1e-300, 1e-20, 1e-320, 2e-20},
                    Case{"infinite_side", inf, 2, inf, inf},
                    Case{"infinite_side_times_zero", inf, 0, nan_of_a_product, inf},
                    Case{"nan_side", nan, 1, nan, nan}),
    testing::PrintToStringParamName());

TEST(ComputationResults, NeverReadWhatTheResultLocationsHeld) {
  double area = nan;
  double perimeter = -inf;
  compute_area_and_perimeter(3, 4, area, perimeter);
  EXPECT_PRED_FORMAT2(same_double, area, 12.0);
  EXPECT_PRED_FORMAT2(same_double, perimeter, 14.0);
}

} // namespace
