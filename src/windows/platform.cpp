#include "windows_system.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>

unsigned long system_error() { return _doserrno; }

void clear_system_error() { _doserrno = 0; }

bool report_system_error(const char *what, unsigned long code) {
  // The line in UTF-16, as the system words it in the user's language.
  wchar_t line[640];
  int length = 0;
  for (const char *c = what; *c != '\0' && length < 64; ++c) {
    line[length++] = static_cast<unsigned char>(*c);
  }
  line[length++] = L':';
  line[length++] = L' ';
  const DWORD size = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                        FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                    nullptr, code, 0, line + length, 512, nullptr);
  if (size == 0) {
    return false;
  }
  length += static_cast<int>(size);
  // The message is a sentence: its final period and blanks go, so that the
  // line reads like the C library's ones.
  while (line[length - 1] == L' ' || line[length - 1] == L'.' || line[length - 1] == L'\r' ||
         line[length - 1] == L'\n') {
    --length;
  }

  // To a console, as Unicode, which it shows in any language; to a file or
  // a pipe, in the console's code page, or the OEM one when there is no
  // console, which is what Windows' own console tools write there.
  (void)std::fflush(stderr);
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(error, &mode) != 0) {
    line[length++] = L'\r';
    line[length++] = L'\n';
    DWORD written = 0;
    return WriteConsoleW(error, line, static_cast<DWORD>(length), &written, nullptr) != 0;
  }
  UINT code_page = GetConsoleOutputCP();
  if (code_page == 0) {
    code_page = GetOEMCP();
  }
  char bytes[2048];
  const int count =
      WideCharToMultiByte(code_page, 0, line, length, bytes, sizeof bytes - 1, nullptr, nullptr);
  if (count == 0) {
    return false;
  }
  bytes[count] = '\n';
  (void)std::fwrite(bytes, 1, static_cast<std::size_t>(count) + 1, stderr);
  (void)std::fflush(stderr);
  return true;
}

bool console_is_own() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

namespace {

bool is_the_console(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

bool window_is_shown() {
  if (GetConsoleWindow() == nullptr) {
    return false;
  }
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) == 0 || startup.wShowWindow != SW_HIDE;
}

} // namespace

bool console_awaits_a_person() {
  return is_the_console(STD_INPUT_HANDLE) && is_the_console(STD_OUTPUT_HANDLE) &&
         console_is_own() && window_is_shown();
}

void wait_for_enter() {
  // The console itself, not the standard streams: they may be redirected,
  // and what the user typed ahead on standard input is no answer to this.
  HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  if (output != INVALID_HANDLE_VALUE && input != INVALID_HANDLE_VALUE) {
    // Keys pressed while the results were worked out (a second Enter typed
    // quickly after the length) are no answer to a question not yet asked.
    (void)FlushConsoleInputBuffer(input);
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
