#ifndef RECTANGLE_PLATFORM_H
#define RECTANGLE_PLATFORM_H

// What the dialogue needs from the system that differs by platform. Each
// platform has one unit in a folder of its own, posix/platform.cpp and
// windows/platform.cpp, and the build compiles the one for its target.

#include <cstdio>

// The cause of a failed read or write as the system tells it (errno on
// POSIX systems, the system's error code on Windows); 0 when it gave none.
// It is cleared before each call that may fail, so that a cause is that
// call's own, and taken right after it.
using Cause = unsigned long;
Cause current_cause();
void clear_cause();

// Writes "`what`: ", the system's words for `cause` and a line break to
// standard error, at once. False, with nothing written, when the system
// has no words for it.
bool report_cause(const char *what, Cause cause);

// Whether a stream's error flag is set.
bool has_failed(std::FILE *stream);

// Closes standard output after its last write, so that a write error the
// system only tells at the close (a full quota, a network file system) is
// seen; false when the close fails, the cause then the close's.
bool close_output();

// The command line: whether `argument`, given alone, asks for the usage
// text in this platform's own way (--help asks everywhere); the usage
// text's line for that way (empty where there is none); and its last line,
// which says where the manual is.
bool asks_for_help(const char *argument);
extern const char own_help_option_line[];
extern const char manual_line[];

// What is done last, after the dialogue and its report.
void before_exit();

#endif
