#ifndef RECTANGLE_TESTS_CASE_NAME_H
#define RECTANGLE_TESTS_CASE_NAME_H

#include <gtest/gtest.h>
#include <string>

// Names a parameterised test after its case's `name`.
struct CaseName {
  template <class Case> std::string operator()(const testing::TestParamInfo<Case> &info) const {
    return info.param.name;
  }
};

#endif
