// rectangle: asks for a rectangle's width and length on standard output,
// reads them from standard input and writes its area and perimeter.
//
// Input that is not a number, and input that ends, leave the value at 0.0 and
// the dialogue goes on; nothing is reported for them. What is reported is a
// stream that fails: reading standard input or writing standard output gives
// one line on standard error and exit status 1, after the dialogue has run
// and standard output has been flushed for the last time.

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "rectangle.h"

#if defined(_WIN32)
#include "scan_double.h"
#include "windows_system.h"
#endif

namespace {

// Buffers for the standard streams, so that no heap memory is taken for
// them. They must outlive main: the streams are flushed once more at exit.
// The input buffer is large, so that megabytes of white space before a
// number take few reads.
char input_buffer[1U << 16U];
char output_buffer[1U << 12U];

// Whether a stream's error or end-of-file flag is set. The program has one
// thread, so with glibc the flags are read without taking the stream's lock:
// glibc makes those two checks inline code, not two more library symbols to
// bind at start-up.
#if defined(__GLIBC__)
bool has_failed(FILE *stream) { return ferror_unlocked(stream) != 0; }
bool has_ended(FILE *stream) { return feof_unlocked(stream) != 0; }
#else
bool has_failed(FILE *stream) { return std::ferror(stream) != 0; }
bool has_ended(FILE *stream) { return std::feof(stream) != 0; }
#endif

#if defined(_WIN32)

// On Windows the cause of a failure is the system's error, told in the
// system's own words: the C runtime's errno for a failed read or write is a
// rough mapping of it (a reset connection or a closed pipe both come out as
// EINVAL). Numbers are read by scan_double, which takes what scanf takes on
// Linux: mingw-w64's scanf clamps long exponents and is slow on long numbers.
using Cause = unsigned long;
Cause current_cause() { return system_error(); }
void clear_cause() { clear_system_error(); }
bool report_cause(const char *what, Cause cause) { return report_system_error(what, cause); }
Reading input_reading;
int read_double(double &value) { return scan_double(stdin, value, input_reading); }

#else

using Cause = int;
Cause current_cause() { return errno; }
void clear_cause() { errno = 0; }
bool report_cause(const char *what, Cause cause) {
  errno = cause;
  std::perror(what);
  return true;
}

// scanf converts a number only after the read that was to find its end, so
// when that read fails and the number is out of range, the conversion's
// ERANGE has replaced the read's cause (no read gives ERANGE). The input is
// then asked once more, for the white space that any next read skips anyway:
// where the system still has the cause (a non-blocking pipe that is still
// empty) that read gives it again; where it gave it only once (a reset
// connection reads as ended afterwards), errno stays 0 and the report is
// the bare line.
int read_double(double &value) {
  const int converted = std::scanf("%lf", &value);
  if (errno == ERANGE && has_failed(stdin)) {
    errno = 0;
    const int skipped = std::scanf(" ");
    (void)skipped;
  }
  return converted;
}

#endif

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
  clear_cause();
  if (std::fflush(stdout) != 0 || has_failed(stdout)) {
    note_failure(output);
  }

  // Reported only now, so that on a shared terminal or pipe the lines come
  // after the dialogue.
  if (input.failed) {
    report(input, "rectangle: read error\n");
  }
  if (output.failed) {
    report(output, "rectangle: write error\n");
  }
#if defined(_WIN32)
  // Started from Explorer, the console closes when the program ends: the
  // results stay on the screen until Enter is pressed, where a person can
  // see them and press it.
  if (console_awaits_a_person()) {
    wait_for_enter();
  }
#endif
  return input.failed || output.failed ? 1 : 0;
}
