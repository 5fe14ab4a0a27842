#ifndef RECTANGLE_TESTS_REFERENCE_READ_H
#define RECTANGLE_TESTS_REFERENCE_READ_H

// What one read of a number must give, from references that share nothing
// with the reader under test: this C library's scanf("%lf") decides what is
// taken, what is returned and what is left for the next read, but for the
// parenthesised part of nan(chars), which a rule written here decides; the
// exact reference gives the value of what was taken.

#include "exact_number.h"
#include "glibc_scanf.h"

#include <cstddef>
#include <string>

// The exact reference's work grows with the square of a number's length:
// a longer number is left to a test of its own.
constexpr std::size_t longest_exact_number = 20000;

struct ReferenceRead {
  // False where this C library is an older glibc that reads the input
  // otherwise than the newest, on purpose, and where the number taken is
  // too long for the exact reference: nothing below is then to be compared.
  bool decided = false;
  int result = 0;     // what scanf returns
  std::string rest;   // what the next read starts on
  double value = 0.0; // the exact value of what was taken, when converted
};

// The reader's rule for a read that starts (after white space and a
// sign) with nan( in any case, where glibc's releases differ: letters,
// digits and underscores follow, and a ) ends the number, a NaN of the
// sign; any other character, or the end, leaves the read unconverted, and
// that character stays for the next read. False for any other input.
inline bool read_by_the_nan_chars_rule(const std::string &input, ReferenceRead &read) {
  std::size_t at = input.find_first_not_of(" \t\n\v\f\r");
  if (at == std::string::npos) {
    return false;
  }
  const bool negative = input[at] == '-';
  if (input[at] == '+' || input[at] == '-') {
    ++at;
  }
  auto lower = [&input](std::size_t i) { return i < input.size() ? input[i] | 0x20 : 0; };
  if (lower(at) != 'n' || lower(at + 1) != 'a' || lower(at + 2) != 'n' || at + 3 >= input.size() ||
      input[at + 3] != '(') {
    return false;
  }
  at += 4;
  auto continues = [](char c) {
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_';
  };
  while (at < input.size() && continues(input[at])) {
    ++at;
  }
  read.decided = true;
  read.result = at < input.size() && input[at] == ')' ? 1 : 0;
  read.rest = input.substr(read.result == 1 ? at + 1 : at);
  const double nan = exact_double("nan");
  read.value = read.result == 1 ? (negative ? -nan : nan) : 0.0;
  return true;
}

// `same_number`, when given, is a short text that rounds to the same double
// as the number taken, for a number too long for the exact reference.
inline ReferenceRead reference_read(const std::string &input, const std::string &same_number = "") {
  ReferenceRead read;
  if (read_by_the_nan_chars_rule(input, read)) {
    return read;
  }
  const Scanned by_glibc = by_scanf(input);
  const std::string taken = input.substr(0, input.size() - by_glibc.rest.size());
  read.result = by_glibc.result;
  read.rest = by_glibc.rest;
  // An older glibc converts the number before an exponent letter with no
  // digits, on purpose, where the newest converts nothing. (Past the
  // nan(chars) rule above, no read reaches a parenthesis of a nan.)
  read.decided = !takes_an_unfinished_number(taken) || scanf_refuses_an_empty_exponent();
  if (read.decided && read.result == 1) {
    const std::string number =
        same_number.empty() ? taken.substr(taken.find_first_not_of(" \t\n\v\f\r")) : same_number;
    read.decided = number.size() <= longest_exact_number;
    read.value = read.decided ? exact_double(number) : 0.0;
  }
  return read;
}

#endif
