// scan_double, the reader the Windows build uses in place of scanf("%lf"):
// a table of inputs with what glibc's scanf gives for them (the value, what
// it returns, and where the next read starts), run on every platform; and,
// where the C library is glibc, thousands of generated inputs and a few
// huge numbers read by both, which must agree in all of that and in errno.

#include "printable.h"
#include "scan_double.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct Scanned {
  int result = 0;
  double value = -1.0; // what the destination held before, when nothing was converted
  int error = 0;       // errno after the read
  std::string rest;    // what the next read starts on
};

std::string rest_of(std::FILE *stream) {
  std::string rest;
  for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
    rest += static_cast<char>(c);
  }
  return rest;
}

// The input in a real stream, read by `read`, and what it leaves behind.
template <class Reader> Scanned scanned(const std::string &input, Reader read) {
  std::FILE *stream = std::tmpfile();
  if (stream == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  (void)std::fwrite(input.data(), 1, input.size(), stream);
  std::rewind(stream);
  Scanned result;
  errno = 0;
  result.result = read(stream, result.value);
  result.error = errno;
  result.rest = rest_of(stream);
  (void)std::fclose(stream);
  return result;
}

Scanned by_scan_double(const std::string &input) { return scanned(input, scan_double); }

std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

bool same_value(double a, double b) {
  return std::isnan(a) ? std::isnan(b) && std::signbit(a) == std::signbit(b)
                       : bits_of(a) == bits_of(b);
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
        Case{"nan_parenthesis_broken_off", "nan(ab 5", 0, untouched, "5"},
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
    [](const testing::TestParamInfo<Case> &param) { return std::string(param.param.name); });

#if defined(__GLIBC__)

// How much of an input a failure message shows.
constexpr size_t shown = 80;

Scanned by_scanf(const std::string &input) {
  return scanned(
      input, [](std::FILE *stream, double &value) { return std::fscanf(stream, "%lf", &value); });
}

// Older glibc versions read a few inputs otherwise, on purpose: Debian 12's
// (2.36) takes only the word of nan(chars), leaving the parenthesis, and
// glibc before 2.43 converts a number whose exponent letter has no digits
// ("1e" as 1) or that is "0x." (as 0). scan_double reads as the newest does;
// where this glibc is an older one, such inputs are left to the table above.
bool scanf_takes_nan_chars() { return by_scanf("nan(1)").rest.empty(); }
bool scanf_refuses_an_empty_exponent() { return by_scanf("1e").result == 0; }

bool mentions_nan_chars(const std::string &input) {
  for (size_t at = 0; at + 4 <= input.size(); ++at) {
    if ((input[at] | 0x20) == 'n' && (input[at + 1] | 0x20) == 'a' &&
        (input[at + 2] | 0x20) == 'n' && input[at + 3] == '(') {
      return true;
    }
  }
  return false;
}

// Whether what a read took ends in an exponent letter or its sign, or is a
// bare 0x. with an optional sign (white space skipped first).
bool takes_an_unfinished_number(const std::string &taken) {
  const size_t start = taken.find_first_not_of(" \t\n\v\f\r");
  std::string number = start == std::string::npos ? "" : taken.substr(start);
  if (!number.empty() && (number[0] == '+' || number[0] == '-')) {
    number.erase(0, 1);
  }
  std::string end = number.substr(number.size() >= 2 ? number.size() - 2 : 0);
  auto exponent_letter = [](char c) { return (c | 0x20) == 'e' || (c | 0x20) == 'p'; };
  const bool ends_in_exponent =
      !end.empty() &&
      (exponent_letter(end.back()) ||
       (end.size() == 2 && (end[1] == '+' || end[1] == '-') && exponent_letter(end[0])));
  return ends_in_exponent || number == "0x." || number == "0X.";
}

// Compares the two readers on `input`; false when it is left to the table.
bool expect_same_as_scanf(const std::string &input) {
  if (mentions_nan_chars(input) && !scanf_takes_nan_chars()) {
    return false;
  }
  const Scanned expected = by_scanf(input);
  const std::string taken = input.substr(0, input.size() - expected.rest.size());
  if (takes_an_unfinished_number(taken) && !scanf_refuses_an_empty_exponent()) {
    return false;
  }
  const Scanned got = by_scan_double(input);
  EXPECT_EQ(got.result, expected.result) << printable(input, shown);
  EXPECT_TRUE(same_value(got.value, expected.value))
      << printable(input, shown) << ": " << got.value << ", scanf gives " << expected.value;
  EXPECT_EQ(got.error == ERANGE, expected.error == ERANGE) << printable(input, shown);
  EXPECT_EQ(got.rest, expected.rest) << printable(input, shown);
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
  std::uint64_t state = 20261222;
  auto random = [&state] { // splitmix64
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31U);
  };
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
  const std::string inputs[] = {
      "3." + std::string(1000000, '0') + "1 2",
      million + " 2",
      "." + million + "e-999990 2",
      "0x" + million + "p-3999990",
      "0." + std::string(30000, '3') + " 2",
      "1" + std::string(400, '0') + "e-401",
      "2."
      "47032822920623272088284396434110686182529901307162382212792841250337753635104375932649918180"
      "81799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858"
      "39244910518443593180284993653615250031937045767824921936562366986365848075700158576926990370"
      "63119282795585513329278343384093519780155312465972635795746227664652728272200563740064854999"
      "77096599470454020828166226237857393450736339007967761930577506740176324673600968951340535537"
      "45851666113422376667860416215968046191446729184030053005753084904876539171138659164623952491"
      "26236538818796362393732804238910186723484976682350898633885879256283027559956575244555072551"
      "89313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591"
      "327667236328125e-324 1"};
  for (const std::string &input : inputs) {
    EXPECT_TRUE(expect_same_as_scanf(input)) << printable(input, shown);
  }
}

#endif

} // namespace
