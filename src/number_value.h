#ifndef RECTANGLE_NUMBER_VALUE_H
#define RECTANGLE_NUMBER_VALUE_H

// What the number reader keeps of a number's digits, and the double they
// stand for.

#include <cstdint>

// The significant digits of a number as they are read, at most `capacity`
// of them, and the power of the base (ten, or two for hexadecimal) that
// scales them, so that the number is 0.DIGITS times base^exponent.
// Digits beyond the capacity only mark the number inexact ("sticky"): one
// more digit 1 stands for them, which rounds the same way.
struct Digits {
  static constexpr int capacity = 800;
  // The digits, and room after them for the sticky digit and an exponent,
  // which number_value writes there.
  char text[capacity + 16] = {};
  int count = 0;
  bool sticky = false;
  std::int64_t exponent = 0; // of 0.DIGITS, in digits of the base
  bool any = false;          // a digit was read, zero or not

  void add(int c, bool after_point) {
    any = true;
    if (count == 0 && c == '0') {
      if (after_point) {
        --exponent; // a leading zero after the point
      }
      return;
    }
    if (!after_point) {
      ++exponent;
    }
    if (count < capacity) {
      text[count++] = static_cast<char>(c);
    } else if (c != '0') {
      sticky = true;
    }
  }
};

// The exponent written after the digits, `written` so far, with one more
// decimal digit `digit`. It saturates past 10^17: farther than the digits'
// own exponent can be counted in any input (that takes 10^17 characters,
// a hundred petabytes), so that 0.000...1 with any number of zeros and an
// exponent that makes up for them is read right, and far from where the sum
// of the two could overflow 64 bits.
constexpr std::int64_t written_exponent_limit = 100000000000000000LL;
inline std::int64_t with_exponent_digit(std::int64_t written, int digit) {
  return written < written_exponent_limit ? written * 10 + digit : written;
}

// The double nearest to sign 0.DIGITS times base^exponent, the same on
// every target, whatever its C and C++ libraries' own conversions do:
// mingw-w64's strtod misrounds some long numbers near a power of two and
// some subnormals, WASI's rounds long hexadecimal numbers as if their digits
// past the 14th were one, and libc++ before 17 has no from_chars for
// doubles. Hexadecimal numbers are the project's own integer arithmetic;
// decimal ones are fast_float's, which rounds correctly by construction (and
// which libstdc++'s from_chars is built on), given the digits as a text of
// bounded length: the exponent is clamped to a range well past where every
// such number overflows or underflows.
// `written` is the exponent written after the digits (of ten, or of two for
// hexadecimal), its sign applied. A decimal number's text for fast_float is
// made in `digits.text`, after the digits.
double number_value(bool negative, bool hexadecimal, Digits &digits, std::int64_t written);

#endif
