// The built program end to end, one table: each row gives the bytes fed to
// standard input (or the dialogue typed at it), its arguments and
// environment, what its standard streams are connected to, and exactly what
// must come out on standard output and standard error, and the exit status.

#include "process.h"
#include "program_config.h"
#include "program_texts.h"
#include "program_under_test.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using testing_process::Launch;
using testing_process::Outcome;
using testing_process::run;
using testing_process::Step;
using testing_process::Stream;
using texts::length_prompt;
using texts::results;
using texts::transcript;
using texts::width_prompt;

// One row: what an omitted field means is the usual case (default
// streams, nothing on standard error, status 0, the same on Windows and
// under WASI).
struct Row {
  std::string name;
  std::vector<Step> steps;
  std::string out;
  Launch launch = {};
  std::string err = {};
  int status = 0;
  // A Windows program under Wine: why the row means nothing there, or the
  // standard output or error it writes instead.
  const char *skipped_on_windows = nullptr;
  std::optional<std::string> windows_out = {};
  std::optional<std::string> windows_err = {};
  // A WebAssembly program under Node's WASI: why the row means nothing
  // there, or the standard output or error it writes instead.
  const char *skipped_under_wasi = nullptr;
  std::optional<std::string> wasi_out = {};
  std::optional<std::string> wasi_err = {};

  // This row with `field` set to `value`; the named ones below say which.
  template <class Field, class Value> [[nodiscard]] Row with(Field Row::*field, Value value) const {
    Row row = *this;
    row.*field = std::move(value);
    return row;
  }
  [[nodiscard]] Row not_on_windows(const char *why) const {
    return with(&Row::skipped_on_windows, why);
  }
  [[nodiscard]] Row on_windows_out(std::string text) const {
    return with(&Row::windows_out, std::move(text));
  }
  [[nodiscard]] Row on_windows_err(std::string text) const {
    return with(&Row::windows_err, std::move(text));
  }
  [[nodiscard]] Row not_under_wasi(const char *why) const {
    return with(&Row::skipped_under_wasi, why);
  }
  [[nodiscard]] Row under_wasi_out(std::string text) const {
    return with(&Row::wasi_out, std::move(text));
  }
  [[nodiscard]] Row under_wasi_err(std::string text) const {
    return with(&Row::wasi_err, std::move(text));
  }

  // What the program under test writes in place of `usual`: a Windows
  // program's own text first, then a WebAssembly one's, where the row gives
  // one.
  static const std::string &for_this_program(const std::optional<std::string> &windows,
                                             const std::optional<std::string> &wasi,
                                             const std::string &usual) {
    if (texts::windows_program && windows) {
      return *windows;
    }
    return texts::wasi_program && wasi ? *wasi : usual;
  }
  [[nodiscard]] const std::string &expected_out() const {
    return for_this_program(windows_out, wasi_out, out);
  }
  [[nodiscard]] const std::string &expected_err() const {
    return for_this_program(windows_err, wasi_err, err);
  }
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

// All of the input at once.
std::vector<Step> input(std::string bytes) { return {{"", std::move(bytes)}}; }

Launch streams(Stream in, Stream out = Stream::pipe, Stream err = Stream::pipe) {
  Launch launch;
  launch.in = in;
  launch.out = out;
  launch.err = err;
  return launch;
}

Launch arguments(std::vector<std::string> args, Launch launch = {}) {
  launch.args = std::move(args);
  return launch;
}

// A user whose language is `locale`.
Launch in_locale(const char *locale, Launch launch) {
  launch.env_overrides = {std::string("LANG=") + locale, std::string("LC_ALL=") + locale};
  return launch;
}

Launch address_space(long bytes) {
  Launch launch;
  launch.address_space = bytes;
  launch.limiter = RECTANGLE_PRLIMIT;
  return launch;
}

const std::string twelve_fourteen = transcript("12.000000", "14.000000");
const std::string zeros = transcript("0.000000", "0.000000");

// inf + -inf is not a number. Whether the C library writes it as "nan" or
// "-nan" depends on the sign the processor gives a NaN it makes, so the
// expected text is this platform's own.
std::string platform_nan() {
  volatile double infinity = std::numeric_limits<double>::infinity();
  return texts::fixed(infinity + -infinity);
}

// A Windows program under Wine: a failure's cause is the system's error for
// the failed ReadFile or WriteFile, in the system's words (Wine's here): a
// directory or a closed descriptor cannot be read ("Invalid function"), a
// reset connection reads as a pipe that is not connected.
const char *const no_terminal =
    "a pseudo-terminal is a Unix device; Windows programs have consoles";
const char *const no_nonblocking_read =
    "Windows pipes do not fail a read that would wait: Wine waits on this one";
const char *const unreadable = "rectangle: read error: Invalid function\n";
const char *const reset = "rectangle: read error: Pipe not connected\n";
const char *const disk_full = "rectangle: write error: Disk full\n";

// A WebAssembly program under Node's WASI: a directory is opened without
// the right to read it, so its read fails as a bad descriptor; and Node
// opens /dev/null in place of a closed standard stream before the program
// starts.
const std::string directory_under_wasi = "rectangle: read error: Bad file descriptor\n";
const char *const no_closed_stream =
    "Node opens /dev/null in place of a closed standard stream before the program starts";

// A number far longer than the C library reads without taking memory for it.
const std::string four_million_digits(4000000, '7');

class EndToEnd : public testing::TestWithParam<Row> {};

TEST_P(EndToEnd, WritesExactlyTheExpectedBytes) {
  const Row &row = GetParam();
  if (row.launch.address_space > 0) {
    if (under_test::emulated()) {
      GTEST_SKIP() << "the emulator, not the program, takes the memory here: no limit applies";
    }
    if (row.launch.limiter.empty()) {
      GTEST_SKIP() << "prlimit (util-linux) was not found when the tests were configured";
    }
    if (under_test::run("3 4\n", address_space(row.launch.address_space)).out != twelve_fourteen) {
      GTEST_SKIP() << "the program does not start in " << row.launch.address_space
                   << " bytes of address space here (a sanitizer's build?)";
    }
  }
  if (row.launch.in == Stream::reset_connection) {
    const std::string why = testing_process::loopback_unavailable();
    if (!why.empty()) {
      GTEST_SKIP() << "no loopback network here (a build without a network?): " << why;
    }
  }
  for (const Stream stream : {row.launch.out, row.launch.err}) {
    const std::string why =
        stream == Stream::dev_full ? testing_process::full_disk_unavailable() : "";
    if (!why.empty()) {
      GTEST_SKIP() << "no full disk to write to here: " << why;
    }
  }
  if (texts::windows_program && row.skipped_on_windows != nullptr) {
    GTEST_SKIP() << "not on Windows: " << row.skipped_on_windows;
  }
  if (texts::wasi_program && row.skipped_under_wasi != nullptr) {
    GTEST_SKIP() << "not under WASI: " << row.skipped_under_wasi;
  }
  const std::string &out = row.expected_out();
  const std::string &err = row.expected_err();
  const Outcome outcome = under_test::run(row.steps, row.launch);
  EXPECT_FALSE(outcome.timed_out);
  EXPECT_EQ(outcome.steps_done, row.steps.size()) << "the text to wait for did not come";
  EXPECT_EQ(outcome.out, texts::with_line_breaks(out));
  EXPECT_EQ(outcome.err, texts::with_line_breaks(err));
  EXPECT_EQ(outcome.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EndToEnd,
    testing::Values(
        Row{"two_lines", input("3\n4\n"), twelve_fourteen},
        Row{"one_line_no_final_newline", input("3 4"), twelve_fourteen},
        Row{"fraction", input("2.5\n4\n"), transcript("10.000000", "13.000000")},
        Row{"blank_lines_and_leading_blanks", input("4\n\n  5\n"),
            transcript("20.000000", "18.000000")},
        // As typed at a Windows console: each line ends in CR LF.
        Row{"lines_ending_in_cr_lf", input("3\r\n4\r\n"), twelve_fourteen},
        Row{"cr_lf_after_a_fraction_and_an_exponent", input("2.5\r\n1e1\r\n"),
            transcript("25.000000", "25.000000")},
        Row{"every_kind_of_white_space", input(" \t\r\v\f\n3\t\v\f\r\n 4"), twelve_fourteen},
        Row{"signs_bare_points_exponents", input("+.5 +25E-1\n"),
            transcript("1.250000", "6.000000")},
        Row{"trailing_point", input("5. 2\n"), transcript("10.000000", "14.000000")},
        Row{"exponent", input("1e2\n3\n"), transcript("300.000000", "206.000000")},
        Row{"negative_side", input("-3\n4\n"), transcript("-12.000000", "2.000000")},
        Row{"tenths_rounded_to_six_decimals", input("0.1\n0.2\n"),
            transcript("0.020000", "0.600000")},
        Row{"sixth_decimal_rounded_up", input("0.0000004 1\n"), transcript("0.000000", "2.000001")},
        Row{"negative_result_below_half_a_millionth", input("-0.0000001 1\n"),
            transcript("-0.000000", "2.000000")},
        Row{"large_result_without_grouping", input("1e20 1\n"),
            transcript("100000000000000000000.000000", "200000000000000000000.000000")},
        Row{"overflowing_area", input("1e308 1e308\n"), transcript("inf", "inf")},
        // Each side doubled overflows, and inf + -inf is not a number.
        Row{"opposite_overflowing_sides", input("1e308 -1e308\n"),
            transcript("-inf", platform_nan())},
        // Rounded twice (first to 64 bits, as x87 does), these areas end in
        // .075989 and .000000.
        Row{"area_rounded_once", input("25585.514 4578434\n"),
            transcript("117141587205.076004", "9208039.028000")},
        Row{"large_area_rounded_once", input("41954020 831126.3\n"),
            transcript("34869089412726.003906", "85570292.600000")},
        // Doublings of opposite signs, exponents far apart, a sum that loses
        // its leading bit: a software addition that rounds such a sum away
        // from zero ends these in ...906, ...756 and ...830.
        Row{"opposite_sides_far_apart_rounded_to_nearest",
            input("-2147483648.1269526 0.4999999999999999\n"),
            transcript("-1073741824.063476", "-4294967295.253905")},
        Row{"large_width_small_negative_length_rounded_to_nearest",
            input("8589934592.015379 -1.0000000000000002\n"),
            transcript("-8589934592.015381", "17179869182.030758")},
        Row{"sum_below_a_power_of_two_rounded_to_nearest",
            input("1073741824.0008543 -0.2499389648583019\n"),
            transcript("-268369920.015838", "2147483647.501831")},
        // Long numbers: digits and exponent that balance out, and lengths
        // no reader should take quadratic time over.
        Row{"long_integer_balanced_by_its_exponent",
            input("1" + std::string(20000, '0') + "e-20000 2\n"),
            transcript("2.000000", "6.000000")},
        Row{"long_fraction_balanced_by_its_exponent",
            input("0." + std::string(20000, '0') + "3e20001 2\n"),
            transcript("6.000000", "10.000000")},
        Row{"fraction_of_30000_digits", input("0." + std::string(30000, '3') + " 3\n"),
            transcript("1.000000", "6.666667")},
        Row{"number_of_a_million_digits", input("3." + std::string(1000000, '0') + "1 2\n"),
            transcript("6.000000", "10.000000")},
        Row{"leftover_input_ignored", input("3 4 5 junk\n"), twelve_fourteen},
        // Reads that convert nothing leave 0.0 behind.
        Row{"empty_input", input(""), zeros}, Row{"only_white_space", input(" \n\n\t"), zeros},
        Row{"only_the_width", input("7\n"), transcript("0.000000", "14.000000")},
        Row{"letters_stop_both_reads", input("abc\n3 4\n"), zeros},
        Row{"letters_after_the_width", input("12abc\n"), transcript("0.000000", "24.000000")},
        Row{"comma_is_no_decimal_separator", input("2,5 4\n"), transcript("0.000000", "4.000000")},
        Row{"rest_of_the_first_number_read_second", input("3.7.5\n"),
            transcript("1.850000", "8.400000")},
        Row{"input_from_a_file", input("3\n4\n"), twelve_fourteen, streams(Stream::file)}),
    testing::PrintToStringParamName());

// The reading rules the manual states, beyond the plain decimal number.
const std::string width_0_length_5 = transcript("0.000000", "10.000000");

using texts::transcript_of;

INSTANTIATE_TEST_SUITE_P(
    ReadingRules, EndToEnd,
    testing::Values(
        Row{"hexadecimal_numbers", input("0x1p3 0X1.8P1\n"), transcript("24.000000", "22.000000")},
        Row{"hexadecimal_just_above_half_the_smallest_subnormal",
            input("0x20000000000001p-1128 inf\n"), transcript("inf", "inf")},
        // Digits past a double's 53 bits decide its rounding.
        Row{"hexadecimal_sixteenth_digit_decides", input("0x1.00000000000011p60 1\n"),
            transcript("1152921504606847232.000000", "2305843009213694464.000000")},
        Row{"hexadecimal_just_below_the_largest_double_s_tie",
            input("0x1.fffffffffffff7ffffffffp1023 -1\n"),
            transcript_of(std::numeric_limits<double>::max(), -1.0)},
        // A subnormal that some C libraries' scanf reads one unit low; times
        // this length that unit shows in the sixth decimal of the area.
        Row{"subnormal_hexadecimal_rounded_up",
            input("0x30000002222225p-1077 1.0000009597876276e308\n"),
            transcript("0.834404", "inf")},
        Row{"hexadecimal_in_the_binade_below_2_to_the_minus_1043",
            input("0x2755c8cf9e4ebp-1093 7.66752583812223e307\n"),
            transcript_of(0x2755c8cf9e4ebp-1093, 7.66752583812223e307)},
        // Subnormal numbers are kept, in the reading and in the arithmetic:
        // a program that flushes them to zero writes nan and 0.000000.
        Row{"smallest_subnormal_times_infinity", input("0x1p-1074 inf\n"),
            transcript("inf", "inf")},
        Row{"subnormal_width_times_a_large_length", input("1e-310 1e304\n"),
            transcript_of(1e-310, 1e304)},
        Row{"infinity_spelled_in_any_case", input("-InFiNiTy 2\n"), transcript("-inf", "-inf")},
        Row{"negative_nan", input("-nan 2\n"),
            transcript_of(-std::numeric_limits<double>::quiet_NaN(), 2.0)},
        Row{"nan_in_any_case_with_a_payload", input("NaN(payload_1) 2\n"),
            transcript("nan", "nan")},
        Row{"nan_chars_broken_off_by_a_blank", input("nan( 5\n"), width_0_length_5},
        Row{"nan_chars_broken_off_by_a_sign", input("nan(ab-5\n"),
            transcript("-0.000000", "-10.000000")},
        Row{"nan_chars_broken_off_by_a_parenthesis", input("nan(a_1(5\n"), zeros},
        // An exponent letter with no digits after it is taken with the
        // number, which then converts nothing; the next read starts after it.
        Row{"exponent_letter_without_digits_taken", input("1e 5\n"), width_0_length_5},
        Row{"exponent_letter_without_digits_then_a_number", input("5e 3\n"),
            transcript("0.000000", "6.000000")},
        // A start of a number that never becomes one is taken and converts
        // nothing: the width stays 0 and the next read starts after it.
        Row{"lone_point_taken", input(". 5\n"), width_0_length_5},
        Row{"lone_minus_taken", input("- 5\n"), width_0_length_5},
        Row{"lone_plus_taken", input("+ 5\n"), width_0_length_5},
        Row{"unfinished_infinity_taken", input("in 5\n"), width_0_length_5},
        Row{"hexadecimal_prefix_alone_taken", input("0x 5\n"), width_0_length_5},
        Row{"signed_hexadecimal_prefix_and_point", input("-0x. 5\n"),
            transcript("0.000000", "10.000000")},
        Row{"signed_hexadecimal_prefix_point_and_exponent", input("-0x.p1 3\n"), zeros},
        // Inside a spelled-out word the character that breaks it is taken
        // too, and the next read starts after it.
        Row{"character_breaking_a_word_taken", input("inx5\n"), width_0_length_5},
        // A zero with a sign, or a negative result that rounds to zero,
        // keeps its minus sign.
        Row{"negative_zero_width", input("-0 4\n"), transcript("-0.000000", "8.000000")},
        Row{"negative_zero_sides", input("-0 -0\n"), transcript("0.000000", "-0.000000")},
        // A Ctrl+Z byte ends the input on Windows, and is no number on Linux.
        Row{"ctrl_z_byte_stops_the_reading", input("3\x1a 4\n"),
            transcript("0.000000", "6.000000")},
        // Text files that Windows tools write begin with a byte order mark:
        // Notepad's and PowerShell 5.1's UTF-8 with a BOM, and PowerShell
        // 5.1's `"3 4" > numbers.txt` in UTF-16LE. They are read as text,
        // wherever the file is read.
        Row{"utf8_with_a_byte_order_mark",
            input("\xef\xbb\xbf"
                  "3 4\r\n"),
            twelve_fourteen},
        Row{"utf16le_with_a_byte_order_mark",
            input(std::string("\xff\xfe"
                              "3\0 \0"
                              "4\0\r\0\n\0",
                              12)),
            twelve_fourteen},
        // A number cut off by a failed read is the digits read before it;
        // the next read goes on after them.
        Row{"number_cut_off_by_a_reset_keeps_its_digits", input("12"),
            transcript("0.000000", "24.000000"), streams(Stream::reset_connection),
            "rectangle: read error: Connection reset by peer\n", 1}
            .on_windows_err(reset)),
    testing::PrintToStringParamName());

// --help and --version, each as the sole argument, write their text in
// place of the dialogue, checked as its output is; with another argument
// beside them, or any other argument, the dialogue runs as --help says.
INSTANTIATE_TEST_SUITE_P(
    Arguments, EndToEnd,
    testing::Values(
        Row{"help", input("3 4\n"), texts::usage(), arguments({"--help"})},
        Row{"version", input("3 4\n"), texts::version, arguments({"--version"})},
        Row{"help_to_a_full_disk", input(""), "",
            arguments({"--help"}, streams(Stream::pipe, Stream::dev_full)),
            "rectangle: write error: No space left on device\n", 1}
            .on_windows_err(disk_full),
        Row{"version_to_a_full_disk", input(""), "",
            arguments({"--version"}, streams(Stream::pipe, Stream::dev_full)),
            "rectangle: write error: No space left on device\n", 1}
            .on_windows_err(disk_full),
        // Windows' own way to ask for help; elsewhere an argument like any other.
        Row{"slash_question_mark", input("3 4\n"), twelve_fourteen, arguments({"/?"})}
            .on_windows_out(texts::usage()),
        Row{"help_with_another_argument", input("3 4\n"), twelve_fourteen,
            arguments({"--help", "--version"})},
        Row{"help_before_a_word", input("3 4\n"), twelve_fourteen, arguments({"--help", "extra"})},
        Row{"word_before_help", input("3 4\n"), twelve_fourteen, arguments({"extra", "--help"})},
        Row{"options_spelt_otherwise", input("3 4\n"), twelve_fourteen, arguments({"-h"})},
        // An option's name must be the whole argument: neither a part of it
        // nor a longer word that begins with it.
        Row{"help_abbreviated", input("3 4\n"), twelve_fourteen, arguments({"--hel"})},
        Row{"version_abbreviated", input("3 4\n"), twelve_fourteen, arguments({"--vers"})},
        Row{"help_lengthened", input("3 4\n"), twelve_fourteen, arguments({"--helpful"})},
        Row{"version_lengthened", input("3 4\n"), twelve_fourteen, arguments({"--versionabc"})},
        Row{"slash_question_mark_lengthened", input("3 4\n"), twelve_fourteen, arguments({"/??"})},
        Row{"help_in_capitals", input("3 4\n"), twelve_fourteen, arguments({"--HELP"})},
        Row{"numbers", input("3 4\n"), twelve_fourteen, arguments({"-v", "5", "7"})},
        Row{"empty_and_end_of_options", input("3 4\n"), twelve_fourteen,
            arguments({"", "--", "1e9"})}),
    testing::PrintToStringParamName());

// Answers are sent only once the prompt asking for them has been read, as a
// person at a terminal or a script driving the program would: a prompt held
// back in a buffer leaves the dialogue waiting.
INSTANTIATE_TEST_SUITE_P(
    Sessions, EndToEnd,
    testing::Values(
        // The terminal echoes the typed answer and turns line breaks into CR LF.
        Row{"terminal",
            {{width_prompt, "3\n"}, {"3\r\n" + length_prompt, "4\n"}},
            width_prompt + "3\r\n" + length_prompt + "4\r\n" +
                results("12.000000", "14.000000", "\r\n"),
            streams(Stream::terminal, Stream::terminal)}
            .not_on_windows(no_terminal),
        // Ctrl-D at a terminal ends the input; that is no error. The second
        // read sees the same end without waiting, and both results are 0.
        Row{"terminal_end_of_input_at_the_first_prompt",
            {{width_prompt, "\x04"}},
            width_prompt + length_prompt + results("0.000000", "0.000000", "\r\n"),
            streams(Stream::terminal, Stream::terminal)}
            .not_on_windows(no_terminal),
        Row{"pipes",
            {{width_prompt, "2.5\n"}, {length_prompt, "4\n"}},
            transcript("10.000000", "13.000000")}),
    testing::PrintToStringParamName());

// Input that ends is no error. A stream that fails does not stop the
// dialogue either, but afterwards each failure gets one line on standard
// error, naming its cause, and the exit status is 1, so that a script can
// tell lost input or lost output from a normal run.
INSTANTIATE_TEST_SUITE_P(
    Failures, EndToEnd,
    testing::Values(
        Row{"input_from_dev_null_is_no_error", input(""), zeros, streams(Stream::dev_null)},
        Row{"input_from_a_directory", input(""), zeros, streams(Stream::directory),
            "rectangle: read error: Is a directory\n", 1}
            .on_windows_err(unreadable)
            .under_wasi_err(directory_under_wasi),
        Row{"closed_input", input(""), zeros, streams(Stream::closed),
            "rectangle: read error: Bad file descriptor\n", 1}
            .on_windows_err(unreadable)
            .not_under_wasi(no_closed_stream),
        Row{"output_to_a_full_disk", input("3 4\n"), "", streams(Stream::pipe, Stream::dev_full),
            "rectangle: write error: No space left on device\n", 1}
            .on_windows_err(disk_full),
        Row{"output_to_a_full_disk_after_empty_input", input(""), "",
            streams(Stream::pipe, Stream::dev_full),
            "rectangle: write error: No space left on device\n", 1}
            .on_windows_err(disk_full),
        // In another language the system's message on Windows is that
        // language's, in the OEM code page that a console there shows
        // (850 for German, 866 for Russian); on Linux the program takes no
        // locale from the environment, and the C library's words stay.
        Row{"output_to_a_full_disk_in_german", input("3 4\n"), "",
            in_locale("de_DE.UTF-8", streams(Stream::pipe, Stream::dev_full)),
            "rectangle: write error: No space left on device\n", 1}
            .on_windows_err("rectangle: write error: Datentr\x84ger voll\n"),
        Row{"output_to_a_full_disk_in_russian", input("3 4\n"), "",
            in_locale("ru_RU.UTF-8", streams(Stream::pipe, Stream::dev_full)),
            "rectangle: write error: No space left on device\n", 1}
            .on_windows_err("rectangle: write error: "
                            "\x84\xa8\xe1\xaa \xaf\xae\xab\xad\xae\xe1\xe2\xec\xee "
                            "\xa7\xa0\xaf\xae\xab\xad\xa5\xad\n"),
        Row{"closed_output", input("3 4\n"), "", streams(Stream::pipe, Stream::closed),
            "rectangle: write error: Bad file descriptor\n", 1}
            .on_windows_err("rectangle: write error: Invalid handle\n")
            .not_under_wasi(no_closed_stream),
        Row{"both_streams_fail", input(""), "", streams(Stream::directory, Stream::dev_full),
            "rectangle: read error: Is a directory\n"
            "rectangle: write error: No space left on device\n",
            1}
            .on_windows_err(
                "rectangle: read error: Invalid function\nrectangle: write error: Disk full\n")
            .under_wasi_err(directory_under_wasi +
                            "rectangle: write error: No space left on device\n"),
        // A number of any length is read in the same small memory: under a
        // limit of 4 MiB, four million digits overflow to infinity.
        Row{"long_number_in_fixed_memory", input(four_million_digits + " 4\n"),
            transcript("inf", "inf"), address_space(4L << 20U)},
        Row{"connection_reset_before_the_first_number", input(""), zeros,
            streams(Stream::reset_connection), "rectangle: read error: Connection reset by peer\n",
            1}
            .on_windows_err(reset),
        Row{"connection_reset_after_the_first_number", input("3 "),
            transcript("0.000000", "6.000000"), streams(Stream::reset_connection),
            "rectangle: read error: Connection reset by peer\n", 1}
            .on_windows_err(reset),
        Row{"empty_nonblocking_pipe", input(""), zeros, streams(Stream::nonblocking_pipe),
            "rectangle: read error: Resource temporarily unavailable\n", 1}
            .not_on_windows(no_nonblocking_read),
        // A read that fails after an out-of-range number names its own cause,
        // not a conversion's ERANGE.
        Row{"out_of_range_number_before_a_read_that_would_wait", input("3 1e-400"),
            transcript("0.000000", "6.000000"), streams(Stream::nonblocking_pipe),
            "rectangle: read error: Resource temporarily unavailable\n", 1}
            .not_on_windows(no_nonblocking_read),
        // A reset is told only once: the conversion after it must not take
        // its cause away.
        Row{"connection_reset_after_an_out_of_range_number", input("3 1e400"),
            transcript("inf", "inf"), streams(Stream::reset_connection),
            "rectangle: read error: Connection reset by peer\n", 1}
            .on_windows_err(reset),
        // On one pipe, the report comes after the whole dialogue.
        Row{"report_after_the_results_on_a_shared_pipe", input(""),
            zeros + "rectangle: read error: Is a directory\n",
            streams(Stream::directory, Stream::pipe, Stream::same_as_output), "", 1}
            .on_windows_out(zeros + "rectangle: read error: Invalid function\n")
            .under_wasi_out(zeros + directory_under_wasi)),
    testing::PrintToStringParamName());

// A user whose environment asks for a comma as decimal separator still
// types and reads periods: the program never takes its locale from there.
class LocaleInEnvironment : public testing::Test {
protected:
  // The locale is compiled once, into a folder of its own under TMPDIR; the
  // test then says why when that could not be done.
  static void SetUpTestSuite() {
    if (std::string(RECTANGLE_LOCALEDEF).empty()) {
      return;
    }
    directory =
        std::filesystem::temp_directory_path() / ("rectangle-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    // Compiled locales are in the byte order of the machine that loads
    // them, which under a cross build's emulator is not the host's.
    const char *byte_order =
        __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? "--big-endian" : "--little-endian";
    try {
      compiled = run({RECTANGLE_LOCALEDEF, byte_order, "-c", "-i", "de_DE", "-f", "UTF-8",
                      (directory / "de_DE.UTF-8").string()},
                     "");
    } catch (const std::exception &error) {
      compiled.err = error.what();
    }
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

  static void TearDownTestSuite() {
    if (!directory.empty()) {
      std::filesystem::remove_all(directory);
    }
  }

  static Launch german() {
    Launch launch;
    launch.env_overrides = {"LOCPATH=" + directory.string(), "LC_ALL=de_DE.UTF-8",
                            "LANG=de_DE.UTF-8", "LC_NUMERIC=de_DE.UTF-8"};
    return launch;
  }

  static std::filesystem::path directory;
  static Outcome compiled;
};

std::filesystem::path LocaleInEnvironment::directory;
Outcome LocaleInEnvironment::compiled;

TEST_F(LocaleInEnvironment, ChangesNothing) {
  if (std::string(RECTANGLE_LOCALEDEF).empty()) {
    GTEST_SKIP() << "GNU localedef (glibc's locale compiler, whose options and LOCPATH this "
                    "test uses) was not found when the tests were configured";
  }
  ASSERT_EQ(compiled.status, 0) << "localedef could not compile de_DE.UTF-8: its definition, "
                                   "the C library's locale sources, is missing or broken "
                                   "(Debian: locales, Fedora: glibc-locale-source, openSUSE: "
                                   "glibc-i18ndata): "
                                << compiled.out << compiled.err;
  // The locale is real: a program that follows the environment writes a comma.
  ASSERT_EQ(two_and_a_half_in_german(), "2,5")
      << "the de_DE.UTF-8 locale that localedef built does not write a decimal comma";

  Outcome outcome = under_test::run("2.5\n4\n", german());
  EXPECT_EQ(outcome.out, texts::with_line_breaks(transcript("10.000000", "13.000000")));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);

  outcome = under_test::run("2,5\n4\n", german());
  EXPECT_EQ(outcome.out, texts::with_line_breaks(transcript("0.000000", "4.000000")));
}

} // namespace
