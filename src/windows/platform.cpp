// The platform unit of Windows. The cause of a failure is the system's
// error, told in the system's own words in the user's language: the C
// runtime's errno for a failed read or write is a rough mapping of it (a
// reset connection or a closed pipe both come out as EINVAL). Started from
// Explorer, the program keeps its window open until Enter is pressed.

#include "platform.h"
#include "windows/console.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The system error that the C runtime last met in a read or a write of a
// stream (its _doserrno, the failed ReadFile's or WriteFile's GetLastError).
// A failure the runtime finds by itself, such as a closed handle, has none:
// it stays 0.
Cause current_cause() { return _doserrno; }

void clear_cause() { _doserrno = 0; }

// As Unicode to a console, in the console's code page (the OEM one when
// there is none) to a file or a pipe. `what` is at most 64 characters.
bool report_cause(const char *what, Cause code) {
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

bool has_failed(std::FILE *stream) { return std::ferror(stream) != 0; }

namespace {
// Taken before standard output is closed: the close gives up its handle, and
// the decision asks whether that handle is the console.
bool pause_before_exit = false;
} // namespace

bool close_output() {
  pause_before_exit = console_awaits_a_person();
  return std::fclose(stdout) == 0;
}

bool asks_for_help(const char *argument) { return std::strcmp(argument, "/?") == 0; }

const char own_help_option_line[] = "      /?         the same as --help\n";

const char manual_line[] = "The manual, rectangle.txt beside the program, has every rule.\n";

void before_exit() {
  if (pause_before_exit) {
    wait_for_enter();
  }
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
  // The console's own handles, so that the question and its answer go past
  // the C runtime's stream buffers, which may still hold typed-ahead input.
  HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  if (output != INVALID_HANDLE_VALUE && input != INVALID_HANDLE_VALUE) {
    // Keys already waiting in the console when the question is asked (typed
    // ahead of the results) are dropped: they are no answer to it. A key
    // pressed after this, however soon, answers it.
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
