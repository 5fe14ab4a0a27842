#ifndef RECTANGLE_WINDOWS_CONSOLE_H
#define RECTANGLE_WINDOWS_CONSOLE_H

// The Windows unit's decision to keep the console window open after the
// results, apart so that the tests can check it under Wine.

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
