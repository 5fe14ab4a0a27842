#include "scan_double.h"

#include "hexadecimal_value.h"

#include <cstdint>
#include <cstdio>
#include <fast_float/fast_float.h>
#include <limits>
#include <system_error>

namespace {

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(int c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// The significant digits of a number as they are read, at most `capacity`
// of them, and the power of the base (ten, or two for hexadecimal) that
// scales them, so that the number is 0.DIGITS times base^exponent.
// Digits beyond the capacity only mark the number inexact ("sticky"): one
// more digit 1 stands for them, which rounds the same way.
struct Digits {
  static constexpr int capacity = 800;
  char text[capacity + 2] = {};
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

// A written exponent, saturated far beyond any double's range.
constexpr std::int64_t exponent_limit = 1000000000000LL;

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
double convert(bool negative, bool hexadecimal, const Digits &digits, std::int64_t written) {
  if (hexadecimal) {
    return hexadecimal_value(negative, digits.text, digits.count, digits.sticky,
                             digits.exponent * 4 + written);
  }
  const std::int64_t limit = 2000;
  std::int64_t exponent = digits.exponent + written;
  exponent = exponent > limit ? limit : exponent < -limit ? -limit : exponent;
  // A sticky digit only follows a full set, so an empty set needs a 0.
  char text[Digits::capacity + 16];
  const int length = std::snprintf(text, sizeof text, "%s0.%.*s%se%d", negative ? "-" : "",
                                   digits.count, digits.text,
                                   digits.sticky       ? "1"
                                   : digits.count == 0 ? "0"
                                                       : "",
                                   static_cast<int>(exponent));
  double value = 0.0;
  const fast_float::from_chars_result converted =
      fast_float::from_chars(text, text + length, value);
  if (converted.ec == std::errc::result_out_of_range) {
    // A release of fast_float that tells a number out of range may leave the
    // value alone; 0.DIGITS scaled up by a positive exponent is the one that
    // overflows.
    const double magnitude = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    value = negative ? -magnitude : magnitude;
  }
  return value;
}

// Where a read takes its characters: `stream`, as `reading` says.
struct Source {
  std::FILE *stream;
  Reading &reading;
};

// The next character, or EOF. A UTF-16LE code unit is two bytes, the low
// one first; one past ASCII reads as itself, which no number holds.
int take(Source &source) {
  Reading &reading = source.reading;
  if (reading.pending != Reading::none) {
    const int c = reading.pending;
    reading.pending = Reading::none;
    return c;
  }
  const int low = std::getc(source.stream);
  if (!reading.utf16 || low == EOF) {
    return low;
  }
  const int high = std::getc(source.stream);
  return high == EOF ? EOF : low | (high << 8U);
}

// Leaves `c` for the next read: in the stream, or kept where a code unit
// of two bytes cannot go back into it.
void put_back(Source &source, int c) {
  if (source.reading.utf16) {
    source.reading.pending = c;
  } else {
    (void)std::ungetc(c, source.stream);
  }
}

// At the start of the input: a UTF-8 byte order mark is skipped, a UTF-16LE
// one makes the rest be read as UTF-16LE. A mark begun but not finished is
// no number, so every read stops on its first byte, which is kept.
void take_byte_order_mark(Source &source) {
  Reading &reading = source.reading;
  reading.started = true;
  const int first = std::getc(source.stream);
  if (first == 0xef) {
    if (std::getc(source.stream) != 0xbb || std::getc(source.stream) != 0xbf) {
      reading.pending = first;
    }
  } else if (first == 0xff) {
    if (std::getc(source.stream) == 0xfe) {
      reading.utf16 = true;
    } else {
      reading.pending = first;
    }
  } else if (first != EOF) {
    (void)std::ungetc(first, source.stream);
  }
}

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

int scan_double(std::FILE *stream, double &value) {
  Reading reading;
  reading.started = true; // a lone read of bytes, mark and all
  return scan_double(stream, value, reading);
}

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
        if (written < exponent_limit) {
          written = written * 10 + (c - '0');
        }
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
  value = convert(negative, hexadecimal, digits, exponent_negative ? -written : written);
  return 1;
}
