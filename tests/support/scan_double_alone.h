#ifndef RECTANGLE_TESTS_SCAN_DOUBLE_ALONE_H
#define RECTANGLE_TESTS_SCAN_DOUBLE_ALONE_H

// scan_double as one read alone, for comparing it with scanf("%lf"): the
// character it stopped on goes back into the stream, as after scanf, so
// that what the stream has left is the same after either.

#include "scan_double.h"

#include <cstdio>

// One read of bytes, mark and all, through a Reading of its own.
inline int scan_double_alone(std::FILE *stream, double &value) {
  Reading reading;
  reading.started = true;
  const int result = scan_double(stream, value, reading);
  if (reading.pending != Reading::none) {
    (void)std::ungetc(reading.pending, stream);
  }
  return result;
}

#endif
