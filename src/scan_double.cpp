#include "scan_double.h"

#include "number_value.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// Blank, or one of \t \n \v \f \r, which stand together in ASCII.
bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(int c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Takes the rest of `word` (its first letter already taken), letter by
// letter in any case; a letter that does not match is taken too.
bool take_word(Source &source, const char *word) {
  for (const char *letter = word + 1; *letter != '\0'; ++letter) {
    const int c = take(source);
    if (c == EOF || lower(c) != *letter) {
      return false;
    }
  }
  return true;
}

} // namespace

int scan_double(std::FILE *stream, double &value, Reading &reading) {
  Source source{stream, reading};
  if (!reading.started) {
    take_byte_order_mark(source);
  }
  int c = take(source);
  while (is_space(c)) {
    c = take(source);
  }
  if (c == EOF) {
    return EOF;
  }

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = take(source);
    if (c == EOF) {
      return 0;
    }
  }

  if (lower(c) == 'n' || lower(c) == 'i') {
    const bool nan = lower(c) == 'n';
    if (!take_word(source, nan ? "nan" : "inf")) {
      return 0;
    }
    if (nan) {
      // "nan" may go on to "nan(chars)", letters, digits and underscores,
      // and then must reach its ')'. Unfinished, it converts nothing, and
      // the character that cannot continue it stays for the next read, as
      // after any other number.
      int next = take(source);
      if (next == '(') {
        do {
          next = take(source);
        } while (is_digit(next) || (lower(next) >= 'a' && lower(next) <= 'z') || next == '_');
        if (next != ')') {
          if (next != EOF) {
            put_back(source, next);
          }
          return 0;
        }
      } else if (next != EOF) {
        put_back(source, next);
      }
    } else {
      // "inf" may go on to "infinity", and then must reach its end.
      const int next = take(source);
      if (lower(next) == 'i') {
        if (!take_word(source, "inity")) {
          return 0;
        }
      } else if (next != EOF) {
        put_back(source, next);
      }
    }
    const double magnitude =
        nan ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    value = negative ? -magnitude : magnitude;
    return 1;
  }

  // A leading 0 may begin a hexadecimal number; a lone 0x is none.
  bool hexadecimal = false;
  Digits digits;
  if (c == '0') {
    c = take(source);
    if (lower(c) == 'x') {
      hexadecimal = true;
      c = take(source);
    } else {
      digits.add('0', false);
    }
  }

  bool point = false;
  bool exponent_letter = false;
  bool exponent_sign_allowed = false;
  bool exponent_negative = false;
  bool exponent_digits = false;
  std::int64_t written = 0;
  const int exponent_char = hexadecimal ? int{'p'} : int{'e'};
  while (c != EOF) {
    if (exponent_letter) {
      if (exponent_sign_allowed && (c == '+' || c == '-')) {
        exponent_negative = c == '-';
      } else if (is_digit(c)) {
        exponent_digits = true;
        written = with_exponent_digit(written, c - '0');
      } else {
        break;
      }
      exponent_sign_allowed = false;
    } else if (is_digit(c) || (hexadecimal && is_hex_digit(c))) {
      digits.add(c, point);
    } else if (digits.any && lower(c) == exponent_char) {
      exponent_letter = true;
      exponent_sign_allowed = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    c = take(source);
  }
  if (c != EOF) {
    put_back(source, c);
  }

  // What was taken is a number when it holds a digit and, if it has an
  // exponent letter, digits after that too: "1e", "1e+" and "0x." convert
  // nothing, though their characters are taken.
  if (!digits.any || (exponent_letter && !exponent_digits)) {
    return 0;
  }
  value = number_value(negative, hexadecimal, digits, exponent_negative ? -written : written);
  return 1;
}
