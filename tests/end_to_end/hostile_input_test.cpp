// The built program against a few hundred generated inputs: numbers in every
// form the reader takes, runs of every kind of white space, junk bytes, NUL
// bytes, invalid UTF-8, huge numbers and huge amounts of white space, and
// input that ends in the middle of a number.
//
// Every run must end with status 0, nothing on standard error, and exactly
// the four texts with well-formed numbers. Wherever the reading rule below
// decides the input on its own, the numbers must also be the ones it gives.

#include "printable.h"
#include "process.h"
#include "program_texts.h"
#include "rectangle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

using testing_process::Outcome;
using testing_process::run_program;

// ---- The reading rule, written out independently of the program ----

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One read: `value` when a number was converted; `decided` is false when the
// input at this point is something the rule leaves open (a sign, point or
// exponent letter that no digits follow, or the start of inf, nan or a
// hexadecimal number), so that what the reader consumes is not fixed.
struct Read {
  bool decided = true;
  bool converted = false;
  double value = 0.0;
};

// Skips white space, then takes the longest prefix of `input` from `pos` that
// forms [+-] digits-with-at-most-one-point [(e|E) [+-] digits], converted
// with strtod; `pos` ends after it, or at the character that stopped it.
Read read_number(const std::string &input, size_t &pos) {
  while (pos < input.size() && is_space(input[pos])) {
    ++pos;
  }
  const size_t start = pos;
  size_t i = pos;
  // Past the end reads as NUL, which neither begins nor continues a number.
  auto at = [&](size_t k) { return k < input.size() ? input[k] : '\0'; };
  if (at(i) == '+' || at(i) == '-') {
    ++i;
  }
  const char first = at(i);
  if (first == 'i' || first == 'I' || first == 'n' || first == 'N') {
    return Read{false}; // inf and nan are taken by some readers
  }
  if (i == start && !is_digit(first) && first != '.') {
    return Read{}; // cannot begin a number: nothing converted, nothing consumed
  }
  if (first == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X')) {
    return Read{false}; // hexadecimal, taken by some readers
  }
  size_t digits = 0;
  while (is_digit(at(i))) {
    ++i;
    ++digits;
  }
  if (at(i) == '.') {
    ++i;
    while (is_digit(at(i))) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) {
    return Read{false}; // a lone sign or point
  }
  if (at(i) == 'e' || at(i) == 'E') {
    size_t j = i + 1;
    if (at(j) == '+' || at(j) == '-') {
      ++j;
    }
    if (!is_digit(at(j))) {
      return Read{false}; // an exponent letter with no digits after it
    }
    while (is_digit(at(j))) {
      ++j;
    }
    i = j;
  }
  pos = i;
  const std::string number = input.substr(start, i - start);
  return Read{true, true, std::strtod(number.c_str(), nullptr)};
}

struct Expected {
  bool decided = false;
  std::string output;
};

Expected expected_output(const std::string &input) {
  size_t pos = 0;
  const Read first = read_number(input, pos);
  // A read that converts nothing leaves the stopping character in place.
  const Read second = first.decided ? read_number(input, pos) : Read{false};
  if (!first.decided || !second.decided) {
    return Expected{};
  }
  double area = 0.0;
  double perimeter = 0.0;
  compute_area_and_perimeter(first.value, second.value, area, perimeter);
  return Expected{true, texts::transcript(texts::fixed(area), texts::fixed(perimeter))};
}

// The texts hold no character that a regular expression reads specially.
const std::string any_result = "-?(inf|nan|[0-9]+\\.[0-9]{6})";
const std::regex well_formed(texts::with_line_breaks(texts::transcript(any_result, any_result)));

// ---- A small seeded generator (splitmix64), the same on every platform ----

class Generator {
public:
  explicit Generator(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31U);
  }
  // 0 <= result < bound
  size_t below(size_t bound) { return static_cast<size_t>(next() % bound); }
  bool chance(size_t percent) { return below(100) < percent; }
  char pick(const std::string &from) { return from[below(from.size())]; }

  std::string digits(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
      text += static_cast<char>('0' + below(10));
    }
    return text;
  }

  std::string white_space(size_t max) {
    std::string text;
    for (size_t n = below(max + 1); n > 0; --n) {
      text += pick(" \t\n\v\f\r");
    }
    return text;
  }

  // A decimal number in any of the forms the reader takes.
  std::string number() {
    std::string text;
    if (chance(40)) {
      text += pick("+-");
    }
    const size_t length = chance(10) ? 30 + below(400) : 1 + below(8);
    switch (below(4)) {
    case 0:
      text += digits(length);
      break;
    case 1:
      text += digits(length) + ".";
      break;
    case 2:
      text += digits(1 + below(length)) + "." + digits(below(length + 1));
      break;
    default:
      text += "." + digits(length);
      break;
    }
    if (chance(35)) {
      text += pick("eE");
      if (chance(60)) {
        text += pick("+-");
      }
      // Now and then far beyond the range of a double, both ways.
      text += chance(15) ? std::to_string(300 + below(40)) : digits(1 + below(2));
    }
    return text;
  }

  // Bytes a reader must survive: junk characters, NUL, invalid UTF-8, and
  // the characters that begin or continue a number.
  std::string junk(size_t max) {
    static const std::string pieces[] = {std::string(1, '\0'),
                                         "\xff",
                                         "\xfe",
                                         "\xc3",
                                         "\x80",
                                         "\xed\xa0\x80",
                                         "\xc0\xaf",
                                         "abc",
                                         "x",
                                         "#",
                                         ",",
                                         ";",
                                         "+",
                                         "-",
                                         ".",
                                         "e",
                                         "E",
                                         "_",
                                         "\x7f",
                                         "\x1b[A",
                                         "Z"};
    std::string text;
    for (size_t n = 1 + below(max); n > 0; --n) {
      text += chance(30) ? std::string(1, pick(" \t\n0123456789.+-eE"))
                         : pieces[below(std::size(pieces))];
    }
    return text;
  }

  std::string input() {
    const std::string plain = white_space(6) + number() + white_space(5) + pick(" \t\n") + number();
    switch (below(6)) {
    case 0:
    case 1: // two numbers, maybe leftovers after them
      return plain + (chance(50) ? white_space(4) + junk(4) : white_space(3));
    case 2: // two numbers with nothing between them but what ends the first
      return number() + number();
    case 3: // input that ends anywhere, in the middle of a number too
      return plain.substr(0, below(plain.size() + 1));
    case 4: // junk in front of, between or after the numbers
      return white_space(2) + (chance(50) ? junk(3) : "") + number() + white_space(2) + junk(3) +
             white_space(2) + number();
    default: // nothing but junk and white space
      return junk(12);
    }
  }

private:
  std::uint64_t state_;
};

// How much of an input a failure message shows.
constexpr size_t shown = 300;

// Runs one input and checks everything that can be checked about it;
// returns whether the reading rule decided its numbers.
bool check(const std::string &input, const std::string &label) {
  const Outcome outcome = run_program(input);
  const Expected expected = expected_output(input);
  EXPECT_EQ(outcome.status, 0) << label << printable(input, shown);
  EXPECT_EQ(outcome.err, "") << label << printable(input, shown);
  EXPECT_TRUE(std::regex_match(outcome.out, well_formed))
      << label << printable(input, shown) << "\noutput: " << printable(outcome.out, shown);
  if (expected.decided) {
    EXPECT_EQ(outcome.out, texts::with_line_breaks(expected.output))
        << label << printable(input, shown);
  }
  return expected.decided;
}

// RECTANGLE_TEST_SEED repeats another run's inputs.
std::uint64_t seed() {
  const char *text = std::getenv("RECTANGLE_TEST_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 0) : 20261221;
}

TEST(HostileInput, GeneratedInputsGiveWellFormedAndCorrectResults) {
  const std::uint64_t run_seed = seed();
  Generator generator(run_seed);
  const size_t cases = 400;
  size_t decided = 0;
  for (size_t i = 0; i < cases && !HasFailure(); ++i) {
    const std::string input = generator.input();
    const bool was_decided =
        check(input, "seed " + std::to_string(run_seed) + ", input #" + std::to_string(i) + ": ");
    decided += was_decided ? 1 : 0;
  }
  // The generator must keep producing inputs whose values are checked.
  if (!HasFailure()) {
    EXPECT_GT(decided, cases / 2) << "seed " << run_seed;
  }
}

TEST(HostileInput, HugeInputs) {
  const std::string ten_megabytes_of_space = [] {
    std::string text;
    text.reserve(10U << 20U);
    while (text.size() < (10U << 20U)) {
      text += " \t\n\r\v\f  \n ";
    }
    return text;
  }();
  const std::string million_digits(1000000, '7');
  const struct {
    const char *name;
    std::string input;
  } cases[] = {
      {"ten megabytes of white space first", ten_megabytes_of_space + "3\n4\n"},
      {"a number of a million digits", million_digits + " 2\n"},
      {"a million digits after the point", "0." + million_digits + " 3\n"},
      {"a million digits with an exponent", "." + million_digits + "e-999990 2\n"},
      {"a million zeros then a one", "0." + std::string(1000000, '0') + "1 4\n"},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(check(c.input, std::string(c.name) + ": ")) << c.name;
  }
}

} // namespace
