// The Windows program as Windows sees it from outside. Started by another
// program, as scripts, services and GUI programs start it: with pipes for
// its standard streams and each way a caller can give it a console (its
// caller's, a new one, one without a window, none at all). Each run must end
// by itself with the results and status 0: a program that waits for a key
// there hangs its caller. And its version resource, which Explorer shows in
// the program's Properties.

#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <string>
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

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input_read;
  startup.hStdOutput = output_write;
  startup.hStdError = output_write;
  PROCESS_INFORMATION process = {};
  std::string command = "\"" + program() + "\"";
  ASSERT_NE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, GetParam().flags,
                           nullptr, nullptr, &startup, &process),
            0)
      << "cannot start " << command << ": error " << GetLastError();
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
  EXPECT_EQ(output, "Enter the width of the rectangle: Enter the length of the rectangle: "
                    "The area of the rectangle is 12.000000\r\n"
                    "The perimeter of the rectangle is 14.000000\r\n");
  EXPECT_EQ(status, 0U);
}

INSTANTIATE_TEST_SUITE_P(Modes, StartedWithPipes,
                         testing::Values(StartMode{"caller_console", 0},
                                         StartMode{"new_console", CREATE_NEW_CONSOLE},
                                         StartMode{"no_window", CREATE_NO_WINDOW},
                                         StartMode{"detached", DETACHED_PROCESS}),
                         testing::PrintToStringParamName());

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
  EXPECT_EQ(version_string("FileDescription"), RECTANGLE_DESCRIPTION);
  EXPECT_EQ(version_string("OriginalFilename"), "rectangle.exe");
  EXPECT_NE(version_string("LegalCopyright").find("The rectangle developers"), std::string::npos);
}

} // namespace
