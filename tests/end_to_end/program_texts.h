#ifndef RECTANGLE_TESTS_PROGRAM_TEXTS_H
#define RECTANGLE_TESTS_PROGRAM_TEXTS_H

// What the program writes, spelled once for every test that checks it: its
// prompts and result lines, and how a platform writes numbers and line
// breaks.

#include "program_config.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace texts {

// Whether the program under test is a Windows one (run under Wine).
constexpr bool windows_program = RECTANGLE_PROGRAM_IS_WINDOWS != 0;
// Whether it is a WebAssembly one (run under Node's WASI).
constexpr bool wasi_program = RECTANGLE_PROGRAM_IS_WASI != 0;

inline const std::string width_prompt = "Enter the width of the rectangle: ";
inline const std::string length_prompt = "Enter the length of the rectangle: ";
inline const std::string area_text = "The area of the rectangle is ";
inline const std::string perimeter_text = "The perimeter of the rectangle is ";
// What a Windows program asks before its own console window closes.
inline const std::string pause_question = "Press Enter to close this window.";

// What --help writes: the usage text, with a Windows program's own way to
// ask for it and its manual's place.
inline std::string usage() {
  return std::string("Usage: rectangle [--help | --version]\n"
                     "Ask for the width and the length of a rectangle, and write its area and\n"
                     "perimeter, each with six decimals.\n"
                     "\n"
                     "Both numbers are read from standard input, each after its prompt: decimal\n"
                     "numbers such as 3, 2.5 or 1e2, negative ones after a minus sign, with the\n"
                     "period as the decimal separator, after any white space, and both may stand\n"
                     "on one line. Input that is not a number, or that ends early, counts as 0.\n"
                     "\n"
                     "      --help     display this help and exit\n"
                     "      --version  output version information and exit\n") +
         (windows_program ? "      /?         the same as --help\n" : "") +
         "\n"
         "An option is one only as the sole argument: with more arguments, or with\n"
         "any other, the program asks for the width and the length as it does without\n"
         "them. The exit status is 0, or 1 when standard input cannot be read or\n"
         "standard output cannot be written.\n"
         "\n" +
         (windows_program ? "The manual, rectangle.txt beside the program, has every rule.\n"
                          : "The manual, man rectangle, has every rule.\n");
}

// What --version writes: the version and copyright the build was given
// (the tree's version, the licence's copyright line), then the licence.
inline const std::string version = "rectangle " RECTANGLE_VERSION "\n" RECTANGLE_COPYRIGHT "\n"
                                   "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                   "This is free software: you are free to change and "
                                   "redistribute it.\n"
                                   "There is NO WARRANTY, to the extent permitted by law.\n";

// The two result lines, each ended by `line_break`.
inline std::string results(const std::string &area, const std::string &perimeter,
                           const std::string &line_break = "\n") {
  return area_text + area + line_break + perimeter_text + perimeter + line_break;
}

// Everything the program writes on standard output when it is not a
// terminal: both prompts, then the two result lines.
inline std::string transcript(const std::string &area, const std::string &perimeter) {
  return width_prompt + length_prompt + results(area, perimeter);
}

// `text` with the program's line breaks: a Windows program's streams are in
// text mode, which writes each line break as CR LF.
inline std::string with_line_breaks(const std::string &text) {
  if (!windows_program) {
    return text;
  }
  std::string converted;
  for (const char c : text) {
    converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return converted;
}

// A double as the program's "%lf" writes it. This process's C library
// writes it the same way, but for the sign of a NaN: mingw-w64's leaves it
// out.
inline std::string fixed(double value) {
  if (windows_program && std::isnan(value)) {
    return "nan";
  }
  char text[512];
  (void)std::snprintf(text, sizeof text, "%lf", value);
  return text;
}

// Everything the program writes for `width` and `length` when standard
// output is not a terminal, its results computed here as it computes them:
// the area one product, the perimeter each side doubled, then their sum.
inline std::string transcript_of(double width, double length) {
  const volatile double area = width * length;
  const volatile double doubled_width = width * 2.0;
  const volatile double doubled_length = length * 2.0;
  const volatile double perimeter = doubled_width + doubled_length;
  return transcript(fixed(area), fixed(perimeter));
}

} // namespace texts

#endif
