// The built program, fed real bytes on standard input: its exact standard
// output, standard error and exit status.

#include "process.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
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
        // Rounded twice (first to 64 bits, as x87 does), these areas end in
        // .075989 and .000000.
        Case{"area_rounded_once", "25585.514 4578434\n", "117141587205.076004", "9208039.028000"},
        Case{"large_area_rounded_once", "41954020 831126.3\n", "34869089412726.003906",
             "85570292.600000"},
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

// Each side doubled overflows, and inf + -inf is not a number. Whether the C
// library writes that as "nan" or "-nan" depends on the sign the processor
// gives a NaN it makes, so the expected text is this platform's own.
TEST(NotANumber, IsWrittenAsThePlatformWritesIt) {
  volatile double infinity = std::numeric_limits<double>::infinity();
  const double not_a_number = infinity + -infinity;
  char perimeter[16];
  (void)std::snprintf(perimeter, sizeof perimeter, "%lf", not_a_number);
  ASSERT_TRUE(std::string(perimeter) == "nan" || std::string(perimeter) == "-nan") << perimeter;

  const Outcome outcome = run_program("1e308 -1e308\n");
  EXPECT_EQ(outcome.out, transcript("-inf", perimeter));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);
}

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

// Input that ends is no error. A stream that fails does not stop the
// dialogue either, but afterwards each failure gets one line on standard
// error and the exit status is 1, so a script can tell lost input or lost
// output from a normal run.
struct StreamCase {
  const char *name;
  Stream in;
  Stream out;
  const char *input;
  const char *errors;
};

void PrintTo(const StreamCase &c, std::ostream *os) { *os << c.name; }

class Streams : public testing::TestWithParam<StreamCase> {};

TEST_P(Streams, FailuresAreReportedAfterTheDialogue) {
  const StreamCase &c = GetParam();
  Launch launch;
  launch.in = c.in;
  launch.out = c.out;
  const Outcome outcome = run_program(c.input, launch);
  const bool numbers_read = c.in == Stream::pipe && *c.input != '\0';
  if (c.out == Stream::pipe) {
    EXPECT_EQ(outcome.out, numbers_read ? transcript("12.000000", "14.000000")
                                        : transcript("0.000000", "0.000000"));
  }
  EXPECT_EQ(outcome.err, c.errors);
  EXPECT_EQ(outcome.status, *c.errors == '\0' ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Streams,
    testing::Values(
        StreamCase{"input_from_dev_null_is_no_error", Stream::dev_null, Stream::pipe, "", ""},
        StreamCase{"input_from_a_directory", Stream::directory, Stream::pipe, "",
                   "rectangle: read error: Is a directory\n"},
        StreamCase{"closed_input", Stream::closed, Stream::pipe, "",
                   "rectangle: read error: Bad file descriptor\n"},
        StreamCase{"output_to_a_full_disk", Stream::pipe, Stream::dev_full, "3 4\n",
                   "rectangle: write error: No space left on device\n"},
        StreamCase{"output_to_a_full_disk_after_empty_input", Stream::pipe, Stream::dev_full, "",
                   "rectangle: write error: No space left on device\n"},
        StreamCase{"closed_output", Stream::pipe, Stream::closed, "3 4\n",
                   "rectangle: write error: Bad file descriptor\n"},
        StreamCase{"both_streams_fail", Stream::directory, Stream::dev_full, "",
                   "rectangle: read error: Is a directory\n"
                   "rectangle: write error: No space left on device\n"}),
    [](const testing::TestParamInfo<StreamCase> &param) { return std::string(param.param.name); });

// A user whose environment asks for a comma as decimal separator still
// types and reads periods: the program never takes its locale from there.
class LocaleInEnvironment : public testing::Test {
protected:
  static void SetUpTestSuite() {
    directory =
        std::filesystem::temp_directory_path() / ("rectangle-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    // Compiled locales are in the byte order of the machine that loads
    // them, which under a cross build's emulator is not the host's.
    const char *byte_order =
        __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? "--big-endian" : "--little-endian";
    run({"/usr/bin/localedef", byte_order, "-c", "-i", "de_DE", "-f", "UTF-8",
         (directory / "de_DE.UTF-8").string()},
        "");
  }

  // Whether this process's C library, the same as the program's, loads the
  // locale and then writes 2.5 as "2,5". The C locale is back afterwards.
  static std::string two_and_a_half_in_german() {
    (void)::setenv("LOCPATH", directory.c_str(), 1);
    const bool loaded = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    (void)::unsetenv("LOCPATH");
    if (!loaded) {
      return "(locale not loaded)";
    }
    char text[16];
    (void)std::snprintf(text, sizeof text, "%.1f", 2.5);
    (void)std::setlocale(LC_NUMERIC, "C");
    return text;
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
  ASSERT_EQ(two_and_a_half_in_german(), "2,5")
      << "could not build the de_DE.UTF-8 locale (Debian package: locales)";

  Outcome outcome = run_program("2.5\n4\n", german());
  EXPECT_EQ(outcome.out, transcript("10.000000", "13.000000"));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);

  outcome = run_program("2,5\n4\n", german());
  EXPECT_EQ(outcome.out, transcript("0.000000", "4.000000"));
}

} // namespace
