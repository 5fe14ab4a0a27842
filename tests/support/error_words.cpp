// Prints this C library's words for each error number, a line each: the
// number, a space, the words. The fault-injection test expects those words
// of a program built against another C library than the test's own.

#include <cstdio>
#include <cstring>

int main() {
  for (int number = 1; number < 4096; ++number) {
    if (std::printf("%d %s\n", number, std::strerror(number)) < 0) {
      return 1;
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
