// rectangle: asks for a rectangle's width and length on standard output,
// reads them from standard input and writes its area and perimeter.
//
// Input that is not a number leaves the value at 0.0 and the dialogue goes on;
// nothing is reported for it. The only failure reported is a failed write to
// standard output: one line on standard error and exit status 1.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "rectangle.h"

namespace {

// Keeps the errno of the first failed write to standard output.
void check_output(bool failed, int &write_error) {
  if (failed && write_error == 0) {
    write_error = errno != 0 ? errno : EIO;
  }
}

// Writes a prompt and pushes it out at once. When standard output is a pipe
// it is fully buffered, and a program on the other end that waits for the
// prompt before it answers would otherwise wait forever.
void prompt(const char *text, int &write_error) {
  check_output(std::fputs(text, stdout) == EOF, write_error);
  check_output(std::fflush(stdout) == EOF, write_error);
}

} // namespace

int main() {
  double width = 0.0;
  double length = 0.0;
  double area = 0.0;
  double perimeter = 0.0;
  int write_error = 0;

  // The count of converted items is not looked at: a read that converts
  // nothing leaves its value at 0.0, and the character that stopped it stays
  // in the input for the next read.
  prompt("Enter the width of the rectangle: ", write_error);
  (void)std::scanf("%lf", &width);
  prompt("Enter the length of the rectangle: ", write_error);
  (void)std::scanf("%lf", &length);

  compute_area_and_perimeter(width, length, area, perimeter);

  check_output(std::printf("The area of the rectangle is %lf\n", area) < 0, write_error);
  check_output(std::printf("The perimeter of the rectangle is %lf\n", perimeter) < 0, write_error);
  check_output(std::fflush(stdout) == EOF, write_error);

  if (write_error != 0) {
    (void)std::fprintf(stderr, "rectangle: write error: %s\n", std::strerror(write_error));
    return 1;
  }
  return 0;
}
