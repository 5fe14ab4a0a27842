#include "input_reading.h"

#include <cstdio>

namespace {

// The program reads standard input from one thread, so on POSIX systems the
// bytes are taken without locking the stream for each one: a long input
// reads about four times faster (bench/run's white space before the
// numbers), as fast as scanf read it.
#if defined(__unix__) && !defined(__wasi__)
int next_byte(std::FILE *stream) { return getc_unlocked(stream); }
#else
int next_byte(std::FILE *stream) { return std::getc(stream); }
#endif

} // namespace

int take(Source &source) {
  Reading &reading = source.reading;
  if (reading.pending != Reading::none) {
    const int c = reading.pending;
    reading.pending = Reading::none;
    return c;
  }
  const int low = next_byte(source.stream);
  if (!reading.utf16 || low == EOF) {
    return low;
  }
  const int high = next_byte(source.stream);
  return high == EOF ? EOF : low | (high << 8U);
}

void put_back(Source &source, int c) { source.reading.pending = c; }

void take_byte_order_mark(Source &source) {
  Reading &reading = source.reading;
  reading.started = true;
  const int first = next_byte(source.stream);
  if (first == 0xef) {
    if (next_byte(source.stream) != 0xbb || next_byte(source.stream) != 0xbf) {
      reading.pending = first;
    }
  } else if (first == 0xff) {
    if (next_byte(source.stream) == 0xfe) {
      reading.utf16 = true;
    } else {
      reading.pending = first;
    }
  } else if (first != EOF) {
    reading.pending = first;
  }
}
