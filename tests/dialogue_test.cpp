// The built program, fed real bytes on standard input: its exact standard
// output, standard error and exit status.

#include "process.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using testing_process::Launch;
using testing_process::Outcome;
using testing_process::run;
using testing_process::run_program;
using testing_process::Stream;

const std::string prompts = "Enter the width of the rectangle: Enter the length of the rectangle: ";

// Everything the program writes when its output is not a terminal.
std::string transcript(const std::string &area, const std::string &perimeter) {
  return prompts + "The area of the rectangle is " + area + "\nThe perimeter of the rectangle is " +
         perimeter + "\n";
}

struct Case {
  const char *name;
  const char *input;
  const char *area;
  const char *perimeter;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Dialogue : public testing::TestWithParam<Case> {};

TEST_P(Dialogue, WritesBothPromptsAndTheResults) {
  const Case &c = GetParam();
  const Outcome outcome = run_program(c.input);
  EXPECT_EQ(outcome.out, transcript(c.area, c.perimeter));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Dialogue,
    testing::Values(
        Case{"two_lines", "3\n4\n", "12.000000", "14.000000"},
        Case{"one_line_no_final_newline", "3 4", "12.000000", "14.000000"},
        Case{"fraction", "2.5\n4\n", "10.000000", "13.000000"},
        Case{"blank_lines_and_leading_blanks", "4\n\n  5\n", "20.000000", "18.000000"},
        Case{"every_kind_of_white_space", " \t\r\v\f\n3\t\v\f\r\n 4", "12.000000", "14.000000"},
        Case{"signs_bare_points_exponents", "+.5 +25E-1\n", "1.250000", "6.000000"},
        Case{"trailing_point", "5. 2\n", "10.000000", "14.000000"},
        Case{"exponent", "1e2\n3\n", "300.000000", "206.000000"},
        Case{"negative_side", "-3\n4\n", "-12.000000", "2.000000"},
        Case{"tenths_rounded_to_six_decimals", "0.1\n0.2\n", "0.020000", "0.600000"},
        Case{"sixth_decimal_rounded_up", "0.0000004 1\n", "0.000000", "2.000001"},
        Case{"negative_result_below_half_a_millionth", "-0.0000001 1\n", "-0.000000", "2.000000"},
        Case{"large_result_without_grouping", "1e20 1\n", "100000000000000000000.000000",
             "200000000000000000000.000000"},
        Case{"overflowing_area", "1e308 1e308\n", "inf", "inf"},
        Case{"leftover_input_ignored", "3 4 5 junk\n", "12.000000", "14.000000"},
        // Reads that convert nothing leave 0.0 behind.
        Case{"empty_input", "", "0.000000", "0.000000"},
        Case{"only_white_space", " \n\n\t", "0.000000", "0.000000"},
        Case{"only_the_width", "7\n", "0.000000", "14.000000"},
        Case{"letters_stop_both_reads", "abc\n3 4\n", "0.000000", "0.000000"},
        Case{"letters_after_the_width", "12abc\n", "0.000000", "24.000000"},
        Case{"comma_is_no_decimal_separator", "2,5 4\n", "0.000000", "4.000000"},
        Case{"rest_of_the_first_number_read_second", "3.7.5\n", "1.850000", "8.400000"}),
    [](const testing::TestParamInfo<Case> &param) { return std::string(param.param.name); });

TEST(Arguments, ChangeNothing) {
  for (const auto &args :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"-v", "5", "7"},
        std::vector<std::string>{"", "--", "1e9"}}) {
    Launch launch;
    launch.args = args;
    const Outcome outcome = run_program("3 4\n", launch);
    EXPECT_EQ(outcome.out, transcript("12.000000", "14.000000")) << args[0];
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
  }
}

TEST(ClosedInput, GivesZeroResults) {
  Launch launch;
  launch.in = Stream::closed;
  const Outcome outcome = run_program("", launch);
  EXPECT_EQ(outcome.out, transcript("0.000000", "0.000000"));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);
}

// A run whose output is lost must not end as if it had worked.
TEST(WriteFailure, IsReportedWithExitStatusOne) {
  const struct {
    Stream out;
    const char *message;
  } cases[] = {
      {Stream::dev_full, "rectangle: write error: No space left on device\n"},
      {Stream::closed, "rectangle: write error: Bad file descriptor\n"},
  };
  for (const auto &c : cases) {
    Launch launch;
    launch.out = c.out;
    for (const char *input : {"3 4\n", ""}) {
      const Outcome outcome = run_program(input, launch);
      EXPECT_EQ(outcome.err, c.message) << "input: " << input;
      EXPECT_EQ(outcome.status, 1) << "input: " << input;
    }
  }
}

// A user whose environment asks for a comma as decimal separator still
// types and reads periods: the program never takes its locale from there.
class LocaleInEnvironment : public testing::Test {
protected:
  static void SetUpTestSuite() {
    directory =
        std::filesystem::temp_directory_path() / ("rectangle-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    run({"/usr/bin/localedef", "-c", "-i", "de_DE", "-f", "UTF-8",
         (directory / "de_DE.UTF-8").string()},
        "");
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(directory); }

  static Launch german() {
    Launch launch;
    launch.env_overrides = {"LOCPATH=" + directory.string(), "LC_ALL=de_DE.UTF-8",
                            "LANG=de_DE.UTF-8", "LC_NUMERIC=de_DE.UTF-8"};
    return launch;
  }

  static std::filesystem::path directory;
};

std::filesystem::path LocaleInEnvironment::directory;

TEST_F(LocaleInEnvironment, ChangesNothing) {
  // The locale is real: a program that follows the environment writes a comma.
  ASSERT_EQ(run({"/usr/bin/printf", "%.1f", "2,5"}, "", german()).out, "2,5")
      << "could not build the de_DE.UTF-8 locale (Debian package: locales)";

  Outcome outcome = run_program("2.5\n4\n", german());
  EXPECT_EQ(outcome.out, transcript("10.000000", "13.000000"));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);

  outcome = run_program("2,5\n4\n", german());
  EXPECT_EQ(outcome.out, transcript("0.000000", "4.000000"));
}

} // namespace
