// The platform unit of POSIX systems: the C library does all of it.

#include "platform.h"
#if defined(RECTANGLE_OWN_NUMBER_READER)
#include "scan_double.h"
#endif

#include <cerrno>
#include <cstdio>

Cause current_cause() { return static_cast<Cause>(errno); }

void clear_cause() { errno = 0; }

bool report_cause(const char *what, Cause cause) {
  errno = static_cast<int>(cause);
  std::perror(what);
  return true;
}

#if defined(RECTANGLE_OWN_NUMBER_READER)
// Where the C library's scanf reads otherwise than glibc's (WASI's), the
// project's reader reads in its place. It converts without touching errno,
// so a failed read's cause is the read's own and needs no second asking.
int read_double(double &value) {
  static Reading reading;
  return scan_double(stdin, value, reading);
}
#else
// scanf converts a number only after the read that was to find its end, so
// when that read fails and the number is out of range, the conversion's
// ERANGE has replaced the read's cause (no read gives ERANGE). The input is
// then asked once more, for the white space that any next read skips anyway:
// where the system still has the cause (a non-blocking pipe that is still
// empty) that read gives it again; where it gave it only once (a reset
// connection reads as ended afterwards), errno stays 0 and the report is
// the bare line.
int read_double(double &value) {
  const int converted = std::scanf("%lf", &value);
  if (errno == ERANGE && has_failed(stdin)) {
    errno = 0;
    const int skipped = std::scanf(" ");
    (void)skipped;
  }
  return converted;
}
#endif

// The program has one thread, so with glibc the flags are read without
// taking the stream's lock: glibc makes those two checks inline code, not
// two more library symbols to bind at start-up.
#if defined(__GLIBC__)
bool has_failed(std::FILE *stream) { return ferror_unlocked(stream) != 0; }
bool has_ended(std::FILE *stream) { return feof_unlocked(stream) != 0; }
#else
bool has_failed(std::FILE *stream) { return std::ferror(stream) != 0; }
bool has_ended(std::FILE *stream) { return std::feof(stream) != 0; }
#endif

bool close_output() { return std::fclose(stdout) == 0; }

bool asks_for_help(const char * /*argument*/) { return false; }

const char own_help_option_line[] = "";

const char manual_line[] = "The manual, man rectangle, has every rule.\n";

void before_exit() {}
