// The Windows program as Windows sees it from outside. Started by another
// program, as scripts, services and GUI programs start it: with pipes for
// its standard streams and each way a caller can give it a console (its
// caller's, a new one, one without a window, none at all). Each run must end
// by itself with the results and status 0: a program that waits for a key
// there hangs its caller. Started on its caller's console with no
// redirection, as cmd starts it, or alone on a shown console with only its
// input redirected: it ends by itself. Started on a console of
// its own with no redirection and typed into, as a person at its window
// types: it waits for Enter only when that window is shown. And its version
// resource, which Explorer shows in the program's Properties.

#include "program_texts.h"

#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

struct StartMode {
  const char *name;
  DWORD flags;
};

void PrintTo(const StartMode &mode, std::ostream *os) { *os << mode.name; }

// The program under test, as a Windows path.
std::string program() {
  std::string path = RECTANGLE_PROGRAM;
  for (char &c : path) {
    c = c == '/' ? '\\' : c;
  }
  return path[0] == '\\' ? "Z:" + path : path; // Wine's drive for the Unix root
}

// The program with `input` for its standard input and `output` for its
// standard output and error, both inherited; `flags` as CreateProcess takes
// them. On failure, a test failure and no process.
PROCESS_INFORMATION start_with_streams(HANDLE input, HANDLE output, DWORD flags) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process = {};
  std::string command = "\"" + program() + "\"";
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                     &startup, &process) == 0) {
    ADD_FAILURE() << "cannot start " << command << ": error " << GetLastError();
  }
  return process;
}

class StartedWithPipes : public testing::TestWithParam<StartMode> {};

TEST_P(StartedWithPipes, EndsWithItsResults) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE input_read = nullptr;
  HANDLE input_write = nullptr;
  HANDLE output_read = nullptr;
  HANDLE output_write = nullptr;
  ASSERT_NE(CreatePipe(&input_read, &input_write, &inherited, 0), 0);
  ASSERT_NE(CreatePipe(&output_read, &output_write, &inherited, 0), 0);
  (void)SetHandleInformation(input_write, HANDLE_FLAG_INHERIT, 0);
  (void)SetHandleInformation(output_read, HANDLE_FLAG_INHERIT, 0);

  const PROCESS_INFORMATION process =
      start_with_streams(input_read, output_write, GetParam().flags);
  ASSERT_NE(process.hProcess, nullptr);
  (void)CloseHandle(input_read);
  (void)CloseHandle(output_write);
  (void)CloseHandle(process.hThread);

  DWORD count = 0;
  (void)WriteFile(input_write, "3 4\r\n", 5, &count, nullptr);
  (void)CloseHandle(input_write);

  // The output is far smaller than a pipe holds, so the program never
  // waits to write it; what it may wait for is a key.
  const DWORD ended = WaitForSingleObject(process.hProcess, 60000);
  if (ended != WAIT_OBJECT_0) {
    (void)TerminateProcess(process.hProcess, 99);
  }
  std::string output;
  char buffer[4096];
  while (ReadFile(output_read, buffer, sizeof buffer, &count, nullptr) != 0 && count > 0) {
    output.append(buffer, count);
  }
  DWORD status = 99;
  (void)GetExitCodeProcess(process.hProcess, &status);
  (void)CloseHandle(process.hProcess);
  (void)CloseHandle(output_read);

  EXPECT_EQ(ended, WAIT_OBJECT_0) << "still running after a minute";
  EXPECT_EQ(output, texts::with_line_breaks(texts::transcript("12.000000", "14.000000")));
  EXPECT_EQ(status, 0U);
}

INSTANTIATE_TEST_SUITE_P(Modes, StartedWithPipes,
                         testing::Values(StartMode{"caller_console", 0},
                                         StartMode{"new_console", CREATE_NEW_CONSOLE},
                                         StartMode{"no_window", CREATE_NO_WINDOW},
                                         StartMode{"detached", DETACHED_PROCESS}),
                         testing::PrintToStringParamName());

// The program on a console of its own, with its standard streams that
// console's, as Explorer, a shortcut or a launcher starts it; `show` is the
// window's state the caller asks for, or none.
PROCESS_INFORMATION start_on_own_console(DWORD flags, const WORD *show) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (show != nullptr) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = *show;
  }
  PROCESS_INFORMATION process = {};
  std::string command = "\"" + program() + "\"";
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                     &startup, &process) == 0) {
    ADD_FAILURE() << "cannot start " << command << ": error " << GetLastError();
  }
  return process;
}

// Whether `process` ends within `milliseconds`.
bool ends_within(const PROCESS_INFORMATION &process, DWORD milliseconds) {
  return WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0;
}

// `keys` as console input, each key pressed and let go.
std::vector<INPUT_RECORD> key_events(const wchar_t *keys) {
  std::vector<INPUT_RECORD> events;
  for (const wchar_t *key = keys; *key != L'\0'; ++key) {
    INPUT_RECORD event = {};
    event.EventType = KEY_EVENT;
    event.Event.KeyEvent.wRepeatCount = 1;
    event.Event.KeyEvent.uChar.UnicodeChar = *key;
    event.Event.KeyEvent.wVirtualKeyCode = *key == L'\r' ? VK_RETURN : LOBYTE(VkKeyScanW(*key));
    event.Event.KeyEvent.bKeyDown = TRUE;
    events.push_back(event);
    event.Event.KeyEvent.bKeyDown = FALSE;
    events.push_back(event);
  }
  return events;
}

// Types `keys` on the console of `process`, each key pressed and let go.
// This process joins that console for it, and would then be seen there by
// the program, which asks whether it is alone on its console: the
// program's thread is held still from before this process joins until it
// has left again, so that the program only ever finds itself alone.
bool type_on_console(const PROCESS_INFORMATION &process, const wchar_t *keys) {
  const std::vector<INPUT_RECORD> events = key_events(keys);
  // The program makes its console as it starts: until then there is none
  // to join.
  (void)FreeConsole();
  bool joined = false;
  for (int attempt = 0; attempt < 600 && !joined && !ends_within(process, 0); ++attempt) {
    (void)SuspendThread(process.hThread);
    joined = AttachConsole(process.dwProcessId) != 0;
    if (!joined) {
      (void)ResumeThread(process.hThread);
      Sleep(100);
    }
  }
  if (!joined) {
    return false;
  }
  HANDLE input =
      CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD written = 0;
  const bool typed =
      input != INVALID_HANDLE_VALUE &&
      WriteConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &written) != 0 &&
      written == events.size();
  if (input != INVALID_HANDLE_VALUE) {
    (void)CloseHandle(input);
  }
  (void)FreeConsole();
  (void)ResumeThread(process.hThread);
  return typed;
}

// The text on the console of `process`, its lines' trailing blanks dropped.
// Read once the program has no more reason to ask whether it is alone.
std::string console_text(const PROCESS_INFORMATION &process) {
  (void)FreeConsole();
  if (AttachConsole(process.dwProcessId) == 0) {
    return "(cannot join the console)";
  }
  std::string text;
  HANDLE output =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO screen = {};
  if (output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &screen) != 0) {
    std::string row(static_cast<std::size_t>(screen.dwSize.X), ' ');
    for (SHORT y = 0; y <= screen.dwCursorPosition.Y; ++y) {
      DWORD count = 0;
      (void)ReadConsoleOutputCharacterA(output, row.data(), static_cast<DWORD>(row.size()),
                                        COORD{0, y}, &count);
      const std::string line = row.substr(0, count);
      text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
  }
  if (output != INVALID_HANDLE_VALUE) {
    (void)CloseHandle(output);
  }
  (void)FreeConsole();
  return text;
}

// Its exit status; a program still running is stopped first, with 99.
DWORD status_of(const PROCESS_INFORMATION &process) {
  if (!ends_within(process, 0)) {
    (void)TerminateProcess(process.hProcess, 99);
    (void)WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD status = 99;
  (void)GetExitCodeProcess(process.hProcess, &status);
  (void)CloseHandle(process.hThread);
  (void)CloseHandle(process.hProcess);
  return status;
}

// A console window needs a display: Wine draws it on X (Xvfb in CI).
bool has_display() { return GetEnvironmentVariableA("DISPLAY", nullptr, 0) != 0; }

// Nobody sees a console made without a window, or one whose window its
// caller asked hidden: the program must end by itself after the results.
struct UnseenConsole {
  const char *name;
  DWORD flags;
  bool hidden; // STARTF_USESHOWWINDOW with SW_HIDE
};

void PrintTo(const UnseenConsole &console, std::ostream *os) { *os << console.name; }

class OnAConsoleNobodySees : public testing::TestWithParam<UnseenConsole> {};

TEST_P(OnAConsoleNobodySees, EndsByItself) {
  const UnseenConsole &console = GetParam();
  if (console.hidden && !has_display()) {
    GTEST_SKIP() << "no display (DISPLAY) for the console's window";
  }
  const WORD hidden = SW_HIDE;
  const PROCESS_INFORMATION process =
      start_on_own_console(console.flags, console.hidden ? &hidden : nullptr);
  ASSERT_NE(process.hProcess, nullptr);
  EXPECT_TRUE(type_on_console(process, L"3 4\r")) << "cannot type on the program's console";
  EXPECT_TRUE(ends_within(process, 60000)) << "waits for a key nobody can press";
  EXPECT_EQ(status_of(process), 0U);
}

INSTANTIATE_TEST_SUITE_P(OwnConsole, OnAConsoleNobodySees,
                         testing::Values(UnseenConsole{"no_window", CREATE_NO_WINDOW, false},
                                         UnseenConsole{"hidden_window", CREATE_NEW_CONSOLE, true}),
                         testing::PrintToStringParamName());

// Started from cmd or PowerShell, the program shares its caller's console,
// whose window stays open after the program: it must end by itself after
// the results. This test makes a console of its own, types the numbers
// into it ahead, and starts the program on it with no redirection, as cmd
// does.
TEST(SharedConsole, EndsWithoutWaitingAsUnderCmd) {
  if (!has_display()) {
    GTEST_SKIP() << "no display (DISPLAY) for the console's window";
  }
  (void)FreeConsole();
  ASSERT_NE(AllocConsole(), 0) << "cannot make a console: error " << GetLastError();
  const std::vector<INPUT_RECORD> events = key_events(L"3 4\r");
  DWORD written = 0;
  EXPECT_NE(WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), events.data(),
                               static_cast<DWORD>(events.size()), &written),
            0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string command = "\"" + program() + "\"";
  ASSERT_NE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process),
            0)
      << "cannot start " << command << ": error " << GetLastError();
  EXPECT_TRUE(ends_within(process, 60000)) << "waits for Enter on the console it shares";
  EXPECT_EQ(status_of(process), 0U);
  (void)FreeConsole();
}

// Only standard input redirected, on a console whose window is shown and
// which the program has to itself: the numbers come from a pipe, not from
// the person at the window, so there is nobody there to answer a question
// and the program must end by itself. The test makes the console, starts
// the program on it with a pipe for standard input and the console for its
// output, then leaves the console before it writes the numbers, so that the
// program finds itself alone on it when it decides.
TEST(OwnConsole, EndsByItselfWithOnlyItsInputRedirected) {
  if (!has_display()) {
    GTEST_SKIP() << "no display (DISPLAY) for the console's window";
  }
  (void)FreeConsole();
  ASSERT_NE(AllocConsole(), 0) << "cannot make a console: error " << GetLastError();
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE screen =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE) << "cannot open the console: error " << GetLastError();
  HANDLE input_read = nullptr;
  HANDLE input_write = nullptr;
  ASSERT_NE(CreatePipe(&input_read, &input_write, &inherited, 0), 0);
  (void)SetHandleInformation(input_write, HANDLE_FLAG_INHERIT, 0);
  const PROCESS_INFORMATION process = start_with_streams(input_read, screen, 0);
  ASSERT_NE(process.hProcess, nullptr);
  (void)CloseHandle(input_read);
  (void)CloseHandle(screen);
  (void)FreeConsole();
  DWORD count = 0;
  (void)WriteFile(input_write, "3 4\r\n", 5, &count, nullptr);
  (void)CloseHandle(input_write);
  EXPECT_TRUE(ends_within(process, 60000)) << "waits for Enter with its input redirected";
  EXPECT_EQ(status_of(process), 0U);
}

// A shown window, as Explorer opens it, stays open with the results until
// Enter is pressed after they appear: an Enter typed ahead of them (the
// "5\r" typed after the two numbers) is no answer to the question.
TEST(OwnConsole, WaitsForEnterInAShownWindow) {
  if (!has_display()) {
    GTEST_SKIP() << "no display (DISPLAY) for the console's window";
  }
  const PROCESS_INFORMATION process = start_on_own_console(CREATE_NEW_CONSOLE, nullptr);
  ASSERT_NE(process.hProcess, nullptr);
  EXPECT_TRUE(type_on_console(process, L"3 4\r5\r")) << "cannot type on the program's console";
  EXPECT_FALSE(ends_within(process, 5000)) << "closed its window without waiting for Enter";
  const std::string shown = console_text(process);
  EXPECT_NE(shown.find(texts::results("12.000000", "14.000000")), std::string::npos) << shown;
  EXPECT_NE(shown.find(texts::pause_question), std::string::npos) << shown;
  EXPECT_TRUE(type_on_console(process, L"\r")) << "cannot type on the program's console";
  EXPECT_TRUE(ends_within(process, 60000)) << "still waiting after Enter";
  EXPECT_EQ(status_of(process), 0U);
}

// One string of the program's version resource, in U.S. English.
std::string version_string(const char *name) {
  const std::string path = program();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (size == 0) {
    return "(no version resource)";
  }
  std::string data(size, '\0');
  if (GetFileVersionInfoA(path.c_str(), 0, size, data.data()) == 0) {
    return "(version resource unreadable)";
  }
  void *value = nullptr;
  UINT length = 0;
  const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
  if (VerQueryValueA(data.data(), key.c_str(), &value, &length) == 0 || length == 0) {
    return "(no " + std::string(name) + ")";
  }
  return static_cast<const char *>(value);
}

TEST(VersionResource, NamesTheProgramItsVersionAndItsCopyright) {
  EXPECT_EQ(version_string("ProductName"), "rectangle");
  EXPECT_EQ(version_string("ProductVersion"), RECTANGLE_VERSION);
  EXPECT_EQ(version_string("FileVersion"), RECTANGLE_VERSION);
  EXPECT_EQ(version_string("FileDescription"), RECTANGLE_FILE_DESCRIPTION);
  EXPECT_EQ(version_string("Comments"), RECTANGLE_DESCRIPTION);
  EXPECT_EQ(version_string("OriginalFilename"), "rectangle.exe");
  EXPECT_NE(version_string("LegalCopyright").find("The rectangle developers"), std::string::npos);
}

} // namespace
