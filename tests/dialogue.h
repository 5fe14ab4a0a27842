#ifndef RECTANGLE_TESTS_DIALOGUE_H
#define RECTANGLE_TESTS_DIALOGUE_H

// What the program writes, spelled once for every test that checks it.

#include <gtest/gtest.h>
#include <string>

namespace dialogue {

inline const std::string width_prompt = "Enter the width of the rectangle: ";
inline const std::string length_prompt = "Enter the length of the rectangle: ";

// Everything the program writes on standard output when it is not a
// terminal: both prompts, then the two result lines.
inline std::string transcript(const std::string &area, const std::string &perimeter) {
  return width_prompt + length_prompt + "The area of the rectangle is " + area +
         "\nThe perimeter of the rectangle is " + perimeter + "\n";
}

// Names a parameterised test after its case's `name`.
struct CaseName {
  template <class Case> std::string operator()(const testing::TestParamInfo<Case> &info) const {
    return info.param.name;
  }
};

} // namespace dialogue

#endif
