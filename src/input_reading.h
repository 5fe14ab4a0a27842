#ifndef RECTANGLE_INPUT_READING_H
#define RECTANGLE_INPUT_READING_H

// The characters that the number reader's reads take from an input: bytes,
// or UTF-16LE code units after that byte order mark, and the one character
// a read stopped on, kept for the next.

#include <cstdio>

// How the reads of one input take their characters. The first read through
// a Reading looks at the start of the input for a byte order mark, as text
// files made by Windows tools begin: a UTF-8 one is skipped, and after a
// UTF-16LE one every character is a code unit of two bytes, low byte first,
// one past ASCII reading as a character no number holds. The character a
// read stopped on waits in `pending`, not in the stream: ungetc would be one
// more C library function to bind at every start of the program, and a
// code unit of two bytes cannot go back into the stream anyway.
struct Reading {
  static constexpr int none = -2;
  bool started = false;
  bool utf16 = false;
  int pending = none;
};

// Where a read takes its characters: `stream`, as `reading` says.
struct Source {
  std::FILE *stream;
  Reading &reading;
};

// The next byte of `stream`, or EOF. The program reads standard input from
// one thread, so on POSIX systems the bytes are taken without locking the
// stream for each one (bench/run's white space before the numbers times a
// long input). macOS is one, though its compilers define no __unix__.
inline int next_byte(std::FILE *stream) {
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__wasi__)
  return getc_unlocked(stream);
#else
  return std::getc(stream);
#endif
}

// The next character, or EOF. A UTF-16LE code unit is two bytes, the low
// one first; one past ASCII reads as itself, which no number holds. (Inline:
// it is called once for every character of the input.)
inline int take(Source &source) {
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

// Leaves `c` for the next read.
void put_back(Source &source, int c);

// At the start of the input: a UTF-8 byte order mark is skipped, a UTF-16LE
// one makes the rest be read as UTF-16LE. A mark begun but not finished is
// no number, so every read stops on its first byte, which is kept. Any
// other first byte is kept for the read too.
void take_byte_order_mark(Source &source);

#endif
