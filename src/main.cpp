// rectangle: asks for a rectangle's width and length on standard output,
// reads them from standard input and writes its area and perimeter.
//
// `--help` or `--version` as the sole argument, spelt out in full, writes
// the usage text or the version instead, in the words GNU programs use for
// them; with more arguments, or any other, the dialogue runs as it does
// without them.
//
// Input that is not a number, and input that ends, leave the value at 0.0 and
// the dialogue goes on; nothing is reported for them. What is reported is a
// stream that fails: reading standard input or writing standard output gives
// one line on standard error and exit status 1, after the dialogue has run
// and standard output has been flushed and closed.

#include <cstddef>
#include <cstdio>

#include "platform.h"
#include "rectangle.h"
#include "scan_double.h"
#include "version.h"

namespace {

// Buffers for the standard streams, so that no heap memory is taken for
// them. They must outlive main: the streams are flushed once more at exit.
// The input buffer is large, so that megabytes of white space before a
// number take few reads.
char input_buffer[1U << 16U];
char output_buffer[1U << 12U];

// The first failure of one stream, kept from the moment it happens until the
// report at the end: later calls overwrite the cause, so it is taken right
// away.
struct StreamFailure {
  bool failed = false;
  Cause cause = 0; // 0 when the system gave none
};

void note_failure(StreamFailure &stream) {
  if (!stream.failed) {
    stream.failed = true;
    stream.cause = current_cause();
  }
}

// Writes a prompt and sends it at once: a user at a terminal, or a program
// on the other end of a pipe, waits for it before answering.
void prompt(const char *text, StreamFailure &output) {
  clear_cause();
  if (std::fputs(text, stdout) == EOF || std::fflush(stdout) != 0) {
    note_failure(output);
  }
}

// How standard input is read: bytes, or UTF-16LE after its byte order mark.
Reading input_reading;

// Reads one number as the manual's "How numbers are read" says, the same on
// every platform (scan_double.h). A read that converts nothing leaves
// `value` as it was; that is no failure, and neither is the end of the
// input. The stream's error flag is the one failure: the reader's only
// source of an EOF is the stream's, which sets one of its flags. The reader
// leaves errno alone, so a failed read's cause is the read's own.
void read_number(double &value, StreamFailure &input) {
  clear_cause();
  (void)scan_double(stdin, value, input_reading);
  if (has_failed(stdin)) {
    note_failure(input);
  }
}

// One line for a failed stream: `line`, with the cause before its line break
// when the system gave one. The line is sent at once, so that it cannot come
// out of order with another one written past standard error's buffer (the
// Microsoft C runtime's perror does that).
void report(const StreamFailure &stream, const char *line) {
  if (stream.cause != 0) {
    char what[64] = {}; // `line` without its line break
    for (std::size_t i = 0; line[i] != '\n' && i + 1 < sizeof what; ++i) {
      what[i] = line[i];
    }
    if (report_cause(what, stream.cause)) {
      return;
    }
  }
  (void)std::fputs(line, stderr);
  (void)std::fflush(stderr);
}

// Closes standard output, reports each failed stream, does what the
// platform does last, and gives the exit status.
int finish(const StreamFailure &input, StreamFailure &output) {
  // Closing standard output writes what its buffer holds, and some systems
  // tell a failed write only at the close; it is written no more after this.
  clear_cause();
  const bool failed_before = has_failed(stdout);
  if (!close_output() || failed_before) {
    note_failure(output);
  }

  // Reported only now, so that on a shared terminal or pipe the lines come
  // after the dialogue; then what the platform does last (on Windows, the
  // results kept on a console window that would close with the program).
  if (input.failed) {
    report(input, "rectangle: read error\n");
  }
  if (output.failed) {
    report(output, "rectangle: write error\n");
  }
  before_exit();
  return input.failed || output.failed ? 1 : 0;
}

// The usage text of --help, in the lines of GNU's: what the program does,
// how it reads, the options (with this platform's own), the exit status and
// where the manual is.
const char usage_start[] =
    "Usage: rectangle [--help | --version]\n"
    "Ask for the width and the length of a rectangle, and write its area and\n"
    "perimeter, each with six decimals.\n"
    "\n"
    "Both numbers are read from standard input, each after its prompt: decimal\n"
    "numbers such as 3, 2.5 or 1e2, negative ones after a minus sign, with the\n"
    "period as the decimal separator, after any white space, and both may stand\n"
    "on one line. Input that is not a number, or that ends early, counts as 0.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n";
const char usage_exit[] =
    "\n"
    "An option is one only as the sole argument: with more arguments, or with\n"
    "any other, the program asks for the width and the length as it does without\n"
    "them. The exit status is 0, or 1 when standard input cannot be read or\n"
    "standard output cannot be written.\n"
    "\n";
const char *const usage[] = {usage_start, own_help_option_line, usage_exit, manual_line, nullptr};

// The version text of --version, in GNU's form.
const char *const version[] = {
    "rectangle " RECTANGLE_VERSION "\n" RECTANGLE_COPYRIGHT "\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n",
    nullptr};

// Writes `texts` in place of the dialogue, checked and reported as the
// dialogue's output is.
int answer(const char *const texts[]) {
  StreamFailure input;
  StreamFailure output;
  clear_cause();
  for (const char *const *text = texts; *text != nullptr; ++text) {
    if (std::fputs(*text, stdout) == EOF) {
      note_failure(output);
      break;
    }
  }
  return finish(input, output);
}

// Whether `argument` is `option`, character for character: neither a
// prefix of it nor a longer word that begins with it. (Compared here, not
// by strcmp: each C library function the program calls is one more symbol
// to bind at every start, and on POSIX systems these are its only string
// comparisons.)
bool is_option(const char *argument, const char *option) {
  while (*argument != '\0' && *argument == *option) {
    ++argument;
    ++option;
  }
  return *argument == *option;
}

} // namespace

int main(int argc, char *argv[]) {
  if (argc == 2) {
    if (is_option(argv[1], "--help") || asks_for_help(argv[1])) {
      return answer(usage);
    }
    if (is_option(argv[1], "--version")) {
      return answer(version);
    }
  }

  double width = 0.0;
  double length = 0.0;
  double area = 0.0;
  double perimeter = 0.0;
  StreamFailure input;
  StreamFailure output;

  // Output is flushed after each prompt and at the end, so full buffering
  // writes the same bytes at the same moments on a terminal as anywhere else,
  // with both result lines in one write.
  (void)std::setvbuf(stdin, input_buffer, _IOFBF, sizeof input_buffer);
  (void)std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);

  prompt("Enter the width of the rectangle: ", output);
  read_number(width, input);
  prompt("Enter the length of the rectangle: ", output);
  read_number(length, input);

  compute_area_and_perimeter(width, length, area, perimeter);

  // The cause is cleared before each call that may fail, so that one left
  // over from an earlier call (ERANGE from a huge number) is never reported.
  clear_cause();
  if (std::printf("The area of the rectangle is %lf\n", area) < 0) {
    note_failure(output);
  }
  clear_cause();
  if (std::printf("The perimeter of the rectangle is %lf\n", perimeter) < 0) {
    note_failure(output);
  }
  return finish(input, output);
}
