// The platform unit of POSIX systems: the C library does all of it.

#include "platform.h"

#include <cerrno>
#include <cstdio>

Cause current_cause() { return static_cast<Cause>(errno); }

void clear_cause() { errno = 0; }

bool report_cause(const char *what, Cause cause) {
  errno = static_cast<int>(cause);
  std::perror(what);
  return true;
}

// The program has one thread, so with glibc and on macOS the flag is read
// without taking the stream's lock: both make that check inline code (a
// macro on macOS), not one more library symbol to bind at start-up.
#if defined(__GLIBC__) || defined(__APPLE__)
bool has_failed(std::FILE *stream) { return ferror_unlocked(stream) != 0; }
#else
bool has_failed(std::FILE *stream) { return std::ferror(stream) != 0; }
#endif

bool close_output() { return std::fclose(stdout) == 0; }

bool asks_for_help(const char * /*argument*/) { return false; }

const char own_help_option_line[] = "";

const char manual_line[] = "The manual, man rectangle, has every rule.\n";

void before_exit() {}
