/*
 * Fills the one-character slot `pending`, which take empties before it reads the stream, and picks
 * the character width.
 */
#include "input_reading.h"

#include <cstdio>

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
    // At EOF nothing is kept: `pending` stays `none`, so the next take asks the stream again.
    reading.pending = first;
  }
}
