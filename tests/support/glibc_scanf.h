#ifndef RECTANGLE_TESTS_GLIBC_SCANF_H
#define RECTANGLE_TESTS_GLIBC_SCANF_H

// Reading a number from a real stream, as scanf("%lf") or a reader like it
// does, and what the C library's own scanf makes of an input: the reference
// for what a read takes, returns and leaves.

#include "stream_of.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

struct Scanned {
  int result = 0;
  double value = -1.0; // what the destination held before, when nothing was converted
  int error = 0;       // errno after the read
  std::string rest;    // what the next read starts on
};

// The input in a real stream, read by `read`, and what it leaves behind.
template <class Reader> Scanned scanned(std::string input, Reader read) {
  Scanned result;
  std::FILE *stream = stream_of(input);
  errno = 0;
  result.result = read(stream, result.value);
  result.error = errno;
  result.rest = rest_of(stream);
  (void)std::fclose(stream);
  return result;
}

inline Scanned by_scanf(const std::string &input) {
  return scanned(
      input, [](std::FILE *stream, double &value) { return std::fscanf(stream, "%lf", &value); });
}

// Older glibc versions read a few inputs otherwise, on purpose: glibc
// before 2.43 converts a number whose exponent letter has no digits ("1e"
// as 1) or that is "0x." (as 0), where the newest converts nothing. A reader
// that follows the newest can be compared with an older glibc on every
// other input.
inline bool scanf_refuses_an_empty_exponent() {
  static const bool refuses = by_scanf("1e").result == 0;
  return refuses;
}

// Whether what a read took ends in an exponent letter or its sign, or is a
// bare 0x. with an optional sign (white space skipped first).
inline bool takes_an_unfinished_number(const std::string &taken) {
  const std::size_t start = taken.find_first_not_of(" \t\n\v\f\r");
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

#endif
