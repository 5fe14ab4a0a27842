// rectangle: asks for a rectangle's width and length on standard output,
// reads them from standard input and writes its area and perimeter.
//
// Input that is not a number leaves the value at 0.0 and the dialogue goes on;
// nothing is reported for it. The only failure reported is a failed write to
// standard output: one line on standard error and exit status 1.

#include <cerrno>
#include <cstdio>

#include "fixed.h"
#include "rectangle.h"

namespace {

// Buffers for the standard streams, so that no heap memory is taken for
// them. They must outlive main: the streams are flushed once more at exit.
// The input buffer is large, so that megabytes of white space before a
// number take few reads.
char input_buffer[1U << 16U];
char output_buffer[1U << 12U];

// Keeps the errno of the first failed write to standard output.
void check_output(bool failed, int &write_error) {
  if (failed && write_error == 0) {
    write_error = errno != 0 ? errno : EIO;
  }
}

void write_text(const char *text, int &write_error) {
  check_output(std::fputs(text, stdout) == EOF, write_error);
}

// Sends what is buffered. Done after each prompt: a program on the other end
// of a pipe that waits for the prompt before it answers would otherwise wait
// forever.
void flush_output(int &write_error) { check_output(std::fflush(stdout) == EOF, write_error); }

// Reads one number with "%lf". What scanf reports is not looked at: a read
// that converts nothing leaves `value` as it was, and the character that
// stopped it stays in the input for the next read.
void read_number(double &value) {
  if (std::scanf("%lf", &value) != 1) {
    // Nothing converted; the dialogue goes on.
  }
}

} // namespace

int main() {
  double width = 0.0;
  double length = 0.0;
  double area = 0.0;
  double perimeter = 0.0;
  int write_error = 0;

  // Output is flushed after each prompt and at the end, so full buffering
  // writes the same bytes at the same moments on a terminal as anywhere else,
  // with both result lines in one write.
  (void)std::setvbuf(stdin, input_buffer, _IOFBF, sizeof input_buffer);
  (void)std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);

  write_text("Enter the width of the rectangle: ", write_error);
  flush_output(write_error);
  read_number(width);
  write_text("Enter the length of the rectangle: ", write_error);
  flush_output(write_error);
  read_number(length);

  compute_area_and_perimeter(width, length, area, perimeter);

  char number[fixed_text_size];
  write_text("The area of the rectangle is ", write_error);
  write_text(format_fixed(area, number), write_error);
  write_text("\nThe perimeter of the rectangle is ", write_error);
  write_text(format_fixed(perimeter, number), write_error);
  write_text("\n", write_error);
  flush_output(write_error);

  if (write_error != 0) {
    errno = write_error;
    std::perror("rectangle: write error");
    return 1;
  }
  return 0;
}
