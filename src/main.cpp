// rectangle: asks for a rectangle's width and length on standard output,
// reads them from standard input and writes its area and perimeter.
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

// Reads one number as scanf("%lf") does. A read that converts nothing leaves
// `value` as it was; that is no failure, and neither is the end of the
// input. The stream's error flag is one, and so is an EOF from the read
// while neither flag is set: the C library gave up for another reason,
// running out of memory for a long number among them.
void read_number(double &value, StreamFailure &input) {
  clear_cause();
  const int converted = read_double(value);
  if (has_failed(stdin) || (converted == EOF && !has_ended(stdin))) {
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

} // namespace

int main() {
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
