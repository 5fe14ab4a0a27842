#ifndef RECTANGLE_WINDOWS_SYSTEM_H
#define RECTANGLE_WINDOWS_SYSTEM_H

// What the Windows build takes from the system beyond the C library.

// The system error that the C runtime last met in a read or a write of a
// stream (its _doserrno, the failed ReadFile's or WriteFile's GetLastError),
// and clearing it before a call, so that a failure's cause is that call's
// own. A failure the runtime finds by itself, such as a closed descriptor,
// has none: it stays 0.
unsigned long system_error();
void clear_system_error();

// Writes "`what`: " and the system's own message for `code`, in the user's
// language, then a line break, to standard error: as Unicode to a console,
// in the console's code page (the OEM one when there is none) to a file or
// a pipe. False, with nothing written, when the system has no message for
// it (`what` is at most 64 characters).
bool report_system_error(const char *what, unsigned long code);

// Whether this process is alone on its console. Windows makes a console of
// its own for a program started from Explorer, and closes it, results and
// all, the moment the program ends; from cmd or PowerShell the shell shares
// the console, and from a pipe or a Unix terminal under Wine there is none.
bool console_is_own();

// Whether a person can see the console's window and answer on it: standard
// input and standard output are that console, the console is this
// process's alone (console_is_own), it has a window (a program started with
// CREATE_NO_WINDOW has none) and whoever started the program did not ask for
// that window hidden. A program with pipes for its streams, or one on a
// console nobody sees, must never wait for a key: its caller would wait for
// it in turn.
bool console_awaits_a_person();

// Clears what was typed ahead on the console, asks to press Enter, and waits
// until it is pressed.
void wait_for_enter();

#endif
