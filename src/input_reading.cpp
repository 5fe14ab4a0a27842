#include "input_reading.h"

#include <cstdio>

int take(Source &source) {
  Reading &reading = source.reading;
  if (reading.pending != Reading::none) {
    const int c = reading.pending;
    reading.pending = Reading::none;
    return c;
  }
  const int low = std::getc(source.stream);
  if (!reading.utf16 || low == EOF) {
    return low;
  }
  const int high = std::getc(source.stream);
  return high == EOF ? EOF : low | (high << 8U);
}

void put_back(Source &source, int c) {
  if (source.reading.utf16) {
    source.reading.pending = c;
  } else {
    (void)std::ungetc(c, source.stream);
  }
}

void take_byte_order_mark(Source &source) {
  Reading &reading = source.reading;
  reading.started = true;
  const int first = std::getc(source.stream);
  if (first == 0xef) {
    if (std::getc(source.stream) != 0xbb || std::getc(source.stream) != 0xbf) {
      reading.pending = first;
    }
  } else if (first == 0xff) {
    if (std::getc(source.stream) == 0xfe) {
      reading.utf16 = true;
    } else {
      reading.pending = first;
    }
  } else if (first != EOF) {
    (void)std::ungetc(first, source.stream);
  }
}
