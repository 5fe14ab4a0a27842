#include "windows_system.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>

unsigned long system_error() { return _doserrno; }

void clear_system_error() { _doserrno = 0; }

bool report_system_error(const char *what, unsigned long code) {
  char message[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                    FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                nullptr, code, 0, message, sizeof message, nullptr);
  // The message is a sentence: its final period and blanks go, so that the
  // line reads like the C library's ones.
  while (length > 0 && (message[length - 1] == ' ' || message[length - 1] == '.' ||
                        message[length - 1] == '\r' || message[length - 1] == '\n')) {
    --length;
  }
  if (length == 0) {
    return false;
  }
  message[length] = '\0';
  (void)std::fprintf(stderr, "%s: %s\n", what, message);
  (void)std::fflush(stderr);
  return true;
}

bool console_is_own() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

void wait_for_enter() {
  // The console itself, not the standard streams: they may be redirected,
  // and what the user typed ahead on standard input is no answer to this.
  HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  if (output != INVALID_HANDLE_VALUE && input != INVALID_HANDLE_VALUE) {
    static const char prompt[] = "\r\nPress Enter to close this window. ";
    DWORD count = 0;
    (void)WriteConsoleA(output, prompt, sizeof prompt - 1, &count, nullptr);
    // In line mode a read returns once Enter is pressed; a long line may
    // take several.
    char line[128];
    while (ReadConsoleA(input, line, sizeof line, &count, nullptr) != 0 && count > 0 &&
           line[count - 1] != '\n') {
    }
  }
  if (output != INVALID_HANDLE_VALUE) {
    (void)CloseHandle(output);
  }
  if (input != INVALID_HANDLE_VALUE) {
    (void)CloseHandle(input);
  }
}
