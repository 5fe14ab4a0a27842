// rectangle: asks for a rectangle's width and length on standard output,
// reads them from standard input and writes its area and perimeter.
//
// Input that is not a number, and input that ends, leave the value at 0.0 and
// the dialogue goes on; nothing is reported for them. What is reported is a
// stream that fails: reading standard input or writing standard output gives
// one line on standard error and exit status 1, after the dialogue has run.

#include <cerrno>
#include <cstdio>

#include "rectangle.h"

namespace {

// Buffers for the standard streams, so that no heap memory is taken for
// them. They must outlive main: the streams are flushed once more at exit.
// The input buffer is large, so that megabytes of white space before a
// number take few reads.
char input_buffer[1U << 16U];
char output_buffer[1U << 12U];

// Writes a prompt and sends it at once: a user at a terminal, or a program
// on the other end of a pipe, waits for it before answering.
void prompt(const char *text) {
  (void)std::fputs(text, stdout);
  (void)std::fflush(stdout);
}

// Reads one number with "%lf". What scanf reports is not looked at: a read
// that converts nothing leaves `value` as it was, and the character that
// stopped it stays in the input for the next read.
void read_number(double &value) {
  if (std::scanf("%lf", &value) != 1) {
    // Nothing converted; the dialogue goes on.
  }
}

// Each stream keeps its own error flag through the dialogue; they are looked
// at once, here. `read_error` is the errno of the last read when standard
// input's error flag is set. The final flush sends what is still buffered, so
// a full disk or a closed descriptor shows up here at the latest.
int report_stream_errors(int read_error) {
  int status = 0;
  if (read_error != 0) {
    errno = read_error;
    std::perror("rectangle: read error");
    status = 1;
  }
  const bool write_failed = std::ferror(stdout) != 0;
  if (std::fflush(stdout) != 0) {
    std::perror("rectangle: write error");
    status = 1;
  } else if (write_failed) {
    // An earlier write failed, the last one did not: its errno is gone.
    (void)std::fputs("rectangle: write error\n", stderr);
    status = 1;
  }
  return status;
}

} // namespace

int main() {
  double width = 0.0;
  double length = 0.0;
  double area = 0.0;
  double perimeter = 0.0;

  // Output is flushed after each prompt and at the end, so full buffering
  // writes the same bytes at the same moments on a terminal as anywhere else,
  // with both result lines in one write.
  (void)std::setvbuf(stdin, input_buffer, _IOFBF, sizeof input_buffer);
  (void)std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);

  prompt("Enter the width of the rectangle: ");
  read_number(width);
  prompt("Enter the length of the rectangle: ");
  read_number(length);
  // A read on a stream whose error flag is set asks the system again, so
  // after the second read errno still says why reading failed.
  const int read_error = std::ferror(stdin) == 0 ? 0 : errno != 0 ? errno : EIO;

  compute_area_and_perimeter(width, length, area, perimeter);

  (void)std::printf("The area of the rectangle is %lf\n", area);
  (void)std::printf("The perimeter of the rectangle is %lf\n", perimeter);

  return report_stream_errors(read_error);
}
