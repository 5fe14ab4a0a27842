// scan_double, the program's number reader: a table of inputs with what the
// newest glibc's scanf gives for them (the value, what it returns, and where
// the next read starts), and tables of numbers at
// every kind of rounding boundary, run on every platform; and, where the C
// library is glibc, thousands of generated inputs and a few huge numbers
// read by both, which must agree in what they take, return and leave. Every
// value is checked against the exact reference of exact_number.h, never
// against a C library's conversion.

#include "bits.h"
#include "exact_number.h"
#include "glibc_scanf.h"
#include "number_value.h"
#include "printable.h"
#include "random.h"
#include "reference_read.h"
#include "scan_double.h"
#include "scan_double_alone.h"
#include "stream_of.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

Scanned by_scan_double(const std::string &input) {
  return scanned(input,
                 [](std::FILE *stream, double &value) { return scan_double_alone(stream, value); });
}

struct Case {
  const char *name;
  std::string input;
  int result;
  double value;
  const char *rest;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double untouched = -1.0;

class ScanDouble : public testing::TestWithParam<Case> {};

TEST_P(ScanDouble, TakesWhatScanfTakes) {
  const Case &c = GetParam();
  const Scanned got = by_scan_double(c.input);
  EXPECT_EQ(got.result, c.result);
  EXPECT_TRUE(same_value(got.value, c.value)) << "value " << got.value << " (0x" << std::hex
                                              << bits_of(got.value) << "), expected " << c.value;
  EXPECT_EQ(got.rest, c.rest);
  EXPECT_EQ(got.error, 0) << "errno";
}

const std::string zeros(20000, '0');

INSTANTIATE_TEST_SUITE_P(
    Inputs, ScanDouble,
    testing::Values(
        Case{"plain", "  \n\t 3 4", 1, 3.0, " 4"}, Case{"end_of_input", " \n ", EOF, untouched, ""},
        Case{"empty", "", EOF, untouched, ""}, Case{"letters", "abc", 0, untouched, "abc"},
        Case{"fraction_and_exponent", "+2.5E-1x", 1, 0.25, "x"},
        Case{"second_point_stops", "3.7.5", 1, 3.7, ".5"},
        Case{"bare_point_fraction", ".5 ", 1, 0.5, " "}, Case{"trailing_point", "7.,", 1, 7.0, ","},
        Case{"exponent_letter_without_digits", "1e 5", 0, untouched, " 5"},
        Case{"exponent_sign_without_digits", "1e+x", 0, untouched, "x"},
        // An exponent takes one sign: a second one ends the number.
        Case{"second_exponent_sign_stops", "1e+-5", 0, untouched, "-5"},
        Case{"exponent_sign_only_after_the_letter", "1e5+3", 1, 1e5, "+3"},
        Case{"point_after_exponent_stops", "1e2.5", 1, 100.0, ".5"},
        Case{"lone_point", ". 5", 0, untouched, " 5"}, Case{"lone_sign", "- 5", 0, untouched, " 5"},
        Case{"sign_at_the_end", "+", 0, untouched, ""},
        Case{"sign_then_letter", "-x5", 0, untouched, "x5"},
        Case{"point_then_exponent_letter", "-.e5", 0, untouched, "e5"},
        Case{"hexadecimal", "0x1p3 ", 1, 8.0, " "},
        Case{"hexadecimal_fraction", "-0X1.8P1", 1, -3.0, ""},
        Case{"hexadecimal_e_is_a_digit", "0x1e", 1, 30.0, ""},
        Case{"hexadecimal_prefix_alone", "0x 5", 0, untouched, " 5"},
        Case{"hexadecimal_prefix_then_p", "0xp3", 0, untouched, "p3"},
        Case{"hexadecimal_prefix_and_point", "-0x.x", 0, untouched, "x"},
        Case{"hexadecimal_binary_exponent_without_digits", "0x1p 5", 0, untouched, " 5"},
        Case{"zero_then_x_again", "00x5", 1, 0.0, "x5"},
        Case{"hexadecimal_rounds_to_infinity", "0x1.fffffffffffff8p1023", 1, inf, ""},
        Case{"hexadecimal_just_below_the_tie", "0x1.fffffffffffff7ffp1023", 1,
             std::numeric_limits<double>::max(), ""},
        // Digits past the 14th that decide the rounding.
        Case{"hexadecimal_sixteenth_digit_decides", "0x1.00000000000011p60 1", 1,
             1152921504606847232.0, " 1"},
        Case{"hexadecimal_far_below_the_top_tie", "0x1.fffffffffffff7ffffffffp1023", 1,
             std::numeric_limits<double>::max(), ""},
        Case{"infinity_short", "inf5", 1, inf, "5"},
        Case{"infinity_long", "-InFiNiTy5", 1, -inf, "5"},
        Case{"infinity_then_other_letter", "infx", 1, inf, "x"},
        Case{"infinity_broken_off", "infinit 5", 0, untouched, "5"},
        Case{"unfinished_infinity", "in 5", 0, untouched, "5"},
        Case{"word_broken_by_a_letter", "inx5", 0, untouched, "5"},
        Case{"nan", "NaN 1", 1, nan, " 1"}, Case{"negative_nan", "-nan ", 1, -nan, " "},
        Case{"nan_broken_off", "nax5", 0, untouched, "5"},
        Case{"nan_with_chars", "nan(a_B9)x", 1, nan, "x"},
        Case{"nan_with_nothing_in_parentheses", "-nan()", 1, -nan, ""},
        // An unfinished parenthesised part converts nothing, and the
        // character that cannot continue it stays for the next read.
        Case{"nan_parenthesis_broken_off_by_a_blank", "nan(ab 5", 0, untouched, " 5"},
        Case{"nan_parenthesis_empty_then_a_blank", "nan( 5", 0, untouched, " 5"},
        Case{"nan_parenthesis_broken_off_by_a_sign", "nan(ab-5", 0, untouched, "-5"},
        Case{"negative_nan_parenthesis_broken_off_by_a_point", "-nan(.5", 0, untouched, ".5"},
        Case{"nan_parenthesis_broken_off_by_a_parenthesis", "nan(a_1(5", 0, untouched, "(5"},
        Case{"nan_parenthesis_unclosed", "nan(1", 0, untouched, ""},
        // Long numbers whose digits and exponent balance out.
        Case{"long_integer_and_exponent", "1" + zeros + "e-20000 2", 1, 1.0, " 2"},
        Case{"long_fraction_and_exponent", "0." + zeros + "3e20001 2", 1, 3.0, " 2"},
        Case{"exponent_past_every_limit", "1e99999999999999999999 ", 1, inf, " "},
        Case{"negative_exponent_past_every_limit", "1e-99999999999999999999", 1, 0.0, ""},
        // Halfway between two doubles, decided only by the 800th digit or later.
        Case{"tie_broken_far_out", "9007199254740993" + std::string(900, '0') + "1e-901", 1,
             9007199254740994.0, ""},
        Case{"tie_kept", "9007199254740993" + std::string(900, '0') + "e-900", 1,
             9007199254740992.0, ""}),
    testing::PrintToStringParamName());

// ---- Text files of Windows tools ----

// `text` as UTF-16LE after its byte order mark, each character one unit.
std::string utf16(const std::string &text) {
  std::string bytes = "\xff\xfe";
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Two reads of one input through one Reading, as the Windows program reads.
struct TwoReads {
  const char *name;
  std::string input;
  int first_result;
  double first;
  int second_result;
  double second;
};

void PrintTo(const TwoReads &c, std::ostream *os) { *os << c.name; }

class ScanDoubleReading : public testing::TestWithParam<TwoReads> {};

TEST_P(ScanDoubleReading, ReadsTheTextOfTheFile) {
  const TwoReads &c = GetParam();
  std::string input = c.input;
  std::FILE *stream = stream_of(input);
  ASSERT_NE(stream, nullptr);
  Reading reading;
  double first = untouched;
  double second = untouched;
  EXPECT_EQ(scan_double(stream, first, reading), c.first_result);
  EXPECT_EQ(scan_double(stream, second, reading), c.second_result);
  (void)std::fclose(stream);
  EXPECT_TRUE(same_value(first, c.first)) << first;
  EXPECT_TRUE(same_value(second, c.second)) << second;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScanDoubleReading,
    testing::Values(TwoReads{"plain", "3 4\r\n", 1, 3.0, 1, 4.0},
                    TwoReads{"utf8_mark",
                             "\xef\xbb\xbf"
                             "2.5\r\n4\r\n",
                             1, 2.5, 1, 4.0},
                    TwoReads{"utf8_mark_only_at_the_start",
                             "3 \xef\xbb\xbf"
                             "4",
                             1, 3.0, 0, untouched},
                    // A mark is looked for at the start of the file alone, also
                    // where a read starts right on it.
                    TwoReads{"utf8_mark_where_the_second_read_starts",
                             "3\xef\xbb\xbf"
                             "4",
                             1, 3.0, 0, untouched},
                    TwoReads{"utf8_mark_not_finished", "\xef\xbb 3 4", 0, untouched, 0, untouched},
                    TwoReads{"utf16le", utf16("3 4\r\n"), 1, 3.0, 1, 4.0},
                    TwoReads{"utf16le_exponent_and_sign", utf16("-1e2\r\n+.5"), 1, -100.0, 1, 0.5},
                    TwoReads{"utf16le_stops_past_ascii",
                             utf16("3") + std::string("\xe9\x00 \x00"
                                                      "4\x00",
                                                      6),
                             1, 3.0, 0, untouched},
                    // Units past ASCII whose low byte is a digit: U+0E33, U+0134.
                    TwoReads{"utf16le_unit_past_ascii_with_a_digit_for_low_byte",
                             "\xff\xfe" + std::string("\x33\x0e \x00"
                                                      "4\x00",
                                                      6),
                             0, untouched, 0, untouched},
                    TwoReads{"utf16le_digit_then_unit_past_ascii",
                             utf16("3 ") + std::string("\x34\x01", 2), 1, 3.0, 0, untouched},
                    TwoReads{"utf16le_letters", utf16("12abc"), 1, 12.0, 0, untouched},
                    TwoReads{"utf16le_mark_alone", "\xff\xfe", EOF, untouched, EOF, untouched},
                    TwoReads{"utf16le_odd_byte_at_the_end", utf16("7") + "\x20", 1, 7.0, EOF,
                             untouched},
                    TwoReads{"utf16be_is_no_number",
                             "\xfe\xff" + std::string("\x00"
                                                      "3\x00 \x00"
                                                      "4",
                                                      6),
                             0, untouched, 0, untouched},
                    TwoReads{"mark_of_ff_not_finished", "\xff 3 4", 0, untouched, 0, untouched}),
    testing::PrintToStringParamName());

// How much of an input a failure message shows.
constexpr std::size_t shown = 80;

// ---- Numbers at rounding boundaries ----

// A number's text, and the double it must give.
struct Boundary {
  std::string name;
  std::string text;
  double value;
};

// `digits` (a positive decimal with or without a point) less one unit in
// its last place.
std::string one_less(std::string digits) {
  for (std::size_t at = digits.size(); at-- > 0;) {
    if (digits[at] == '.') {
      continue;
    }
    if (digits[at] != '0') {
      --digits[at];
      return digits;
    }
    digits[at] = '9';
  }
  return digits;
}

// `digits` with a point, at the end when it had none.
std::string pointed(const std::string &digits) {
  return digits.find('.') == std::string::npos ? digits + "." : digits;
}

// `digits` with one more digit 1, `places` zeros further out.
std::string a_little_more(const std::string &digits, std::size_t places = 0) {
  return pointed(digits) + std::string(places, '0') + "1";
}

// `digits` written as 0.DIGITS with `count` zeros before them, and an
// exponent.
std::string behind_zeros(const std::string &digits, std::size_t count) {
  const std::string number = pointed(digits);
  const std::size_t point = number.find('.');
  const std::string significant = number.substr(0, point) + number.substr(point + 1);
  const std::size_t first = significant.find_first_not_of('0');
  const auto exponent = static_cast<long>(point) - static_cast<long>(first);
  return "0." + std::string(count, '0') + significant.substr(first) + "e" +
         std::to_string(exponent + static_cast<long>(count));
}

// `digits` cut toward zero after its first `count` significant digits.
std::string cut(const std::string &digits, std::size_t count) {
  std::string result;
  std::size_t kept = 0;
  bool fraction = false;
  for (const char c : digits) {
    fraction = fraction || c == '.';
    if (kept >= count && (fraction || c == '.')) {
      break;
    }
    const bool significant = c != '.' && (kept > 0 || c != '0');
    result += kept >= count && significant ? '0' : c;
    kept += significant && kept < count ? 1 : 0;
  }
  return result;
}

// Around the midpoint between a binade's largest double and the next power
// of two, written in full: the midpoint itself rounds to the even power,
// anything above it too, anything below to the largest double. Just below
// are its digits less one in the last place, cut short to 33 or 40 digits,
// followed by 900 nines (past the reader's 800 digits), or behind a
// thousand leading zeros.
std::vector<Boundary> binade_tops() {
  std::vector<Boundary> cases;
  for (const int top : {-1022, -1021, -1000, -700, -300, -54, -1, 0, 1, 30, 52, 53, 54, 100, 300,
                        700, 1000, 1022, 1023}) {
    const std::string midpoint = exact_decimal((1ULL << 54U) - 1, top - 53);
    const double largest = std::ldexp(static_cast<double>((1ULL << 53U) - 1), top - 52);
    const double power = std::ldexp(1.0, top + 1); // an infinity past 1023
    const std::string at = "2^" + std::to_string(top + 1) + " ";
    cases.push_back({at + "midpoint", midpoint, power});
    cases.push_back({at + "just above", a_little_more(midpoint), power});
    cases.push_back({at + "above, 900 digits out", a_little_more(midpoint, 900), power});
    cases.push_back({at + "just below", one_less(midpoint), largest});
    cases.push_back({at + "below, then 900 nines",
                     pointed(one_less(midpoint)) + std::string(900, '9'), largest});
    cases.push_back(
        {at + "below, behind 1000 zeros", behind_zeros(one_less(midpoint), 1000), largest});
    for (const std::size_t count : {std::size_t{33}, std::size_t{40}}) {
      if (cut(midpoint, count) != midpoint) {
        cases.push_back({at + "cut to " + std::to_string(count), cut(midpoint, count), largest});
      }
    }
  }
  cases.push_back({"the 2^31 case", "2147483647.99999988079071044921874",
                   std::ldexp(static_cast<double>((1ULL << 53U) - 1), 31 - 53)});
  return cases;
}

// Exact decimal ties between neighbouring subnormals, (2^j - 1) * 2^-1075,
// which go to the even one, 2^(j-1) units of 2^-1074, and their neighbours:
// j = 53 is the midpoint between the largest subnormal and the smallest
// normal number, 767 significant digits long.
std::vector<Boundary> subnormal_ties() {
  std::vector<Boundary> cases;
  for (int j = 1; j <= 53; ++j) {
    const std::string tie = exact_decimal((1ULL << static_cast<unsigned>(j)) - 1, -1075);
    const double up = std::ldexp(1.0, j - 1 - 1074);
    const double down =
        std::ldexp(static_cast<double>((1ULL << static_cast<unsigned>(j - 1)) - 1), -1074);
    const std::string at = "j=" + std::to_string(j) + " ";
    cases.push_back({at + "tie", tie, j == 1 ? 0.0 : up});
    cases.push_back({at + "just above", a_little_more(tie), up});
    cases.push_back({at + "just below", one_less(tie), down});
  }
  return cases;
}

// Hexadecimal numbers whose deciding bit lies past the 53 a double keeps.
std::vector<Boundary> long_hexadecimals() {
  const double tiny = std::ldexp(1.0, -1074);
  return {
      {"just above half the smallest subnormal", "0x20000000000001p-1128", tiny},
      {"a bit far out above half of it", "0x1.00000000000000000001p-1075", tiny},
      {"half the smallest subnormal", "0x1p-1075", 0.0},
      {"just below half of it", "0x0.ffffffffffffffffffffp-1075", 0.0},
      {"one and a half of it", "0x3p-1075", 2 * tiny},
      {"tie after 1 goes to even", "0x1.00000000000008p0", 1.0},
      {"just above that tie", "0x1.000000000000080000000001p0", 1.0 + std::ldexp(1.0, -52)},
      {"tie after 1 + 2^-52 goes to even", "0x1.00000000000018p0", 1.0 + std::ldexp(1.0, -51)},
      // Below the smallest normal number: the largest subnormal; above it,
      // the tie between it and the smallest normal, which goes to the even
      // normal, and a number past the tie; and a number just below the tie.
      {"the largest subnormal", "0x0.fffffffffffffp-1022",
       std::numeric_limits<double>::denorm_min() * static_cast<double>((1ULL << 52U) - 1)},
      {"subnormal tie rounds up to the smallest normal", "0x1.fffffffffffffp-1023",
       std::numeric_limits<double>::min()},
      {"subnormal above the tie rounds up to the smallest normal", "0x1.fffffffffffff8p-1023",
       std::numeric_limits<double>::min()},
      {"just below that tie", "0x1.ffffffffffffefp-1023",
       std::numeric_limits<double>::denorm_min() * static_cast<double>((1ULL << 52U) - 1)},
      // A tie decided by a digit past the 800 the reader keeps.
      {"tie decided past the reader's digits", "0x1.00000000000008" + std::string(800, '0') + "1p0",
       1.0 + std::ldexp(1.0, -52)},
      {"tie that stays one past the reader's digits",
       "0x1.00000000000008" + std::string(800, '0') + "p0", 1.0},
      {"tie at the top rounds to infinity", "0x1.fffffffffffff8p1023",
       std::numeric_limits<double>::infinity()},
      {"just below the top's tie", "0x1.fffffffffffff7ffffffffffffp1023",
       std::numeric_limits<double>::max()},
  };
}

// Each number, then a blank and a 2 as the next read's, must give its value,
// which the exact reference must give too, and leave " 2".
void expect_boundaries(const std::vector<Boundary> &cases) {
  for (const Boundary &c : cases) {
    for (const char *sign : {"", "-"}) {
      const std::string text = sign + c.text;
      const double value = *sign != '\0' ? -c.value : c.value;
      const Scanned got = by_scan_double(text + " 2");
      EXPECT_EQ(got.result, 1) << c.name;
      EXPECT_TRUE(same_value(got.value, value))
          << sign << c.name << ": " << got.value << " (0x" << std::hex << bits_of(got.value)
          << std::dec << "), expected " << value << " from " << printable(text, shown);
      EXPECT_TRUE(same_value(exact_double(text), value)) << "the reference, " << sign << c.name;
      EXPECT_EQ(got.rest, " 2") << c.name;
    }
  }
}

// Hexadecimal numbers of every length and scale, from subnormal to past the
// largest double, a third of them halfway between two doubles or a digit
// far out to either side of that: each must read as the exact reference
// rounds it, on every platform.
std::vector<Boundary> generated_hexadecimals() {
  Random generator(20261226);
  auto below = [&generator](std::uint64_t bound) { return generator.next() % bound; };
  const char *const digit = "0123456789abcdef";
  std::vector<Boundary> cases;
  for (int i = 0; i < 3000; ++i) {
    std::string text = "0x";
    const auto exponent = static_cast<long>(below(2300)) - 1200;
    if (i % 3 == 0) {
      // 2m + 1 for a 53-bit m: halfway between two doubles once scaled; then
      // exactly there, a little above it, or a little below it.
      const unsigned long long m = (1ULL << 52U) | (generator.next() >> 12U);
      char tie[32];
      (void)std::snprintf(tie, sizeof tie, "%llx", 2 * m + 1);
      text += tie;
      const std::string far_out(static_cast<std::size_t>(below(30)), '0');
      switch (below(3)) {
      case 0:
        break;
      case 1:
        text += "." + far_out + "1";
        break;
      default:
        text = "0x";
        text += one_less(tie);
        text += ".";
        text += far_out;
        text += "f";
        break;
      }
    } else {
      text += digit[1 + below(15)];
      for (std::uint64_t n = below(40); n > 0; --n) {
        text += digit[below(16)];
      }
    }
    text += "p" + std::to_string(exponent);
    cases.push_back({text, text, exact_double(text)});
  }
  return cases;
}

// Numbers that C libraries' own conversions have rounded wrong, of the kind
// glibc's hard rounding tests hold: subnormal hexadecimal numbers that
// glibc 2.36 reads one unit low or as 0 and musl one unit high, the double
// whose reading once hung some runtimes, a tie at 2^53, and the decimal
// numbers closest to the boundaries of the range. Each value is the exact
// reference's.
const char *const hard_rounding_texts[] = {"0x30000002222225p-1077",
                                           "0x0.7fffffffffffeap-1022",
                                           "0x20000000000001p-1128",
                                           "0x2651856b4ae4c3p-1076",
                                           "0x2755c8cf9e4ebp-1093",
                                           "2.2250738585072011e-308",
                                           "2.2250738585072012e-308",
                                           "9007199254740993",
                                           "9007199254740993.0000000000000000001",
                                           "1e23",
                                           "8.5e-323",
                                           "4.9406564584124654e-324",
                                           "2.4703282292062328e-324",
                                           "2.4703282292062327e-324",
                                           "1.7976931348623157e308",
                                           "1.7976931348623158e308",
                                           "1.7976931348623159e308"};

std::vector<Boundary> hard_rounding_cases() {
  std::vector<Boundary> cases(std::size(hard_rounding_texts));
  std::transform(std::begin(hard_rounding_texts), std::end(hard_rounding_texts), cases.begin(),
                 [](const char *text) {
                   return Boundary{text, text, exact_double(text)};
                 });
  return cases;
}

TEST(ScanDoubleBoundaries, HardRoundingCases) { expect_boundaries(hard_rounding_cases()); }
TEST(ScanDoubleBoundaries, GeneratedHexadecimals) { expect_boundaries(generated_hexadecimals()); }
TEST(ScanDoubleBoundaries, BinadeTops) { expect_boundaries(binade_tops()); }
TEST(ScanDoubleBoundaries, SubnormalTies) { expect_boundaries(subnormal_ties()); }
TEST(ScanDoubleBoundaries, LongHexadecimals) { expect_boundaries(long_hexadecimals()); }

// A written exponent is taken in whole up to 10^17, past any count of
// leading zeros that an input can hold, so that a number with that many
// zeros after its point and an exponent that makes up for them is read
// right: 0.(10^13 zeros)1e(10^13 + 1) is 1. Further digits leave it past
// the limit, where no sum with the digits' own exponent overflows.
TEST(ScanDoubleExponent, WrittenInWholePastAnyCountOfZeros) {
  const auto written = [](const std::string &text) {
    return std::accumulate(
        text.begin(), text.end(), std::int64_t{0},
        [](std::int64_t value, char c) { return with_exponent_digit(value, c - '0'); });
  };
  EXPECT_EQ(written("10000000000001"), std::int64_t{10000000000001});
  EXPECT_EQ(written("100000000000000000"), std::int64_t{100000000000000000});
  const std::int64_t past = written(std::string(400, '9'));
  EXPECT_GE(past, std::int64_t{100000000000000000});
  EXPECT_LE(past, std::numeric_limits<std::int64_t>::max() / 8);

  Digits digits;
  digits.add('1', true);
  digits.exponent = -std::int64_t{10000000000000}; // as after 10^13 zeros past the point
  EXPECT_EQ(bits_of(number_value(false, false, digits, written("10000000000001"))), bits_of(1.0));
}

#if defined(__GLIBC__)

// Compares the two readers on `input` in what they take, return and leave,
// and scan_double's value with the exact one of what was taken, or of
// `same_number` when that is given: a short text for a number too long for
// the reference that rounds to the same double. False when the input is
// left to the table.
bool expect_same_as_scanf(const std::string &input, const std::string &same_number = "") {
  const ReferenceRead expected = reference_read(input, same_number);
  if (!expected.decided) {
    return false;
  }
  const Scanned got = by_scan_double(input);
  EXPECT_EQ(got.result, expected.result) << printable(input, shown);
  EXPECT_EQ(got.rest, expected.rest) << printable(input, shown);
  if (expected.result == 1) {
    EXPECT_TRUE(same_value(got.value, expected.value))
        << printable(input, shown) << ": " << got.value << ", exactly " << expected.value;
  }
  return true;
}

// Pieces that lead the reader down every path: signs, points, exponent
// letters, hexadecimal prefixes and digits, the words and their beginnings,
// long runs of digits and zeros, and what ends a number.
const char *const pieces[] = {"+",
                              "-",
                              "0",
                              "00",
                              "1",
                              "7",
                              "9",
                              ".",
                              "e",
                              "E",
                              "p",
                              "P",
                              "x",
                              "X",
                              "0x",
                              "0X",
                              "a",
                              "F",
                              "i",
                              "n",
                              "N",
                              "in",
                              "inf",
                              "INF",
                              "inF",
                              "infi",
                              "init",
                              "infinity",
                              "INFINITYx",
                              "nan",
                              "NaN",
                              "na",
                              "(",
                              ")",
                              " ",
                              "\n",
                              "\t",
                              "e+",
                              "e-",
                              "p-",
                              "1e",
                              "5.5",
                              "e9",
                              "e999",
                              "e-999",
                              "123456789012345678901234567890",
                              "00000000000000000000",
                              "ff",
                              "#",
                              "\xff"};

TEST(ScanDoubleAgainstScanf, GeneratedInputs) {
  Random generator(20261222);
  auto random = [&generator] { return generator.next(); };
  const int inputs = 20000;
  int compared = 0;
  for (int i = 0; i < inputs && !HasFailure(); ++i) {
    std::string input;
    for (std::uint64_t n = 1 + random() % 7; n > 0; --n) {
      input += pieces[random() % std::size(pieces)];
    }
    compared += expect_same_as_scanf(input) ? 1 : 0;
  }
  // An older glibc leaves some inputs to the table, but most are compared.
  if (!HasFailure()) {
    EXPECT_GT(compared, inputs * 3 / 4);
  }
  std::printf("%d of %d generated inputs compared with this glibc's scanf\n", compared, inputs);
}

TEST(ScanDoubleAgainstScanf, HugeNumbers) {
  const std::string million(1000000, '7');
  // Each huge number with a short text of a number that rounds the same
  // way: 3 and a tiny fraction; far past the range either way; and 7/15
  // and 1/3 scaled, which are no dyadic numbers and so stay at least a
  // thirtieth of a unit away from every midpoint between doubles, while the
  // short texts lie within 10^-50 of a unit of them.
  const std::pair<std::string, std::string> inputs[] = {
      {"3." + std::string(1000000, '0') + "1 2", "3.0000000000000000000000000000000000001"},
      {million + " 2", "1e1000"},
      {"." + million + "e-999990 2", "0.7e-999990"},
      {"0x" + million + "p-3999990", "0x1dd." + std::string(60, 'd')},
      {"0." + std::string(30000, '3') + " 2", "0." + std::string(60, '3')},
      {"1" + std::string(400, '0') + "e-401", ""},
      {"2."
       "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
       "0"
       "8179961898982823477228588654633283551779698981993873980053909390631503565951557022639229085"
       "8"
       "3924491051844359318028499365361525003193704576782492193656236698636584807570015857692699037"
       "0"
       "6311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499"
       "9"
       "7709659947045402082816622623785739345073633900796776193057750674017632467360096895134053553"
       "7"
       "4585166611342237666786041621596804619144672918403005300575308490487653917113865916462395249"
       "1"
       "2623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255"
       "1"
       "8931369083625477918694866799496832404970582102851318545139621383772282614543769341253209859"
       "1"
       "327667236328125e-324 1",
       ""}};
  for (const auto &[input, same_number] : inputs) {
    EXPECT_TRUE(expect_same_as_scanf(input, same_number)) << printable(input, shown);
  }
}

#endif

} // namespace
