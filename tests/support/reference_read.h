#ifndef RECTANGLE_TESTS_REFERENCE_READ_H
#define RECTANGLE_TESTS_REFERENCE_READ_H

// What one read of a number must give, from two references that share
// nothing with the reader under test: this C library's scanf("%lf") decides
// what is taken, what is returned and what is left for the next read; the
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

// `same_number`, when given, is a short text that rounds to the same double
// as the number taken, for a number too long for the exact reference.
inline ReferenceRead reference_read(const std::string &input, const std::string &same_number = "") {
  const Scanned by_glibc = by_scanf(input);
  const std::string taken = input.substr(0, input.size() - by_glibc.rest.size());
  ReferenceRead read;
  read.result = by_glibc.result;
  read.rest = by_glibc.rest;
  read.decided = read_as_the_newest_glibc_reads(input, taken);
  if (read.decided && read.result == 1) {
    const std::string number =
        same_number.empty() ? taken.substr(taken.find_first_not_of(" \t\n\v\f\r")) : same_number;
    read.decided = number.size() <= longest_exact_number;
    read.value = read.decided ? exact_double(number) : 0.0;
  }
  return read;
}

#endif
