#ifndef RECTANGLE_TESTS_STREAM_OF_H
#define RECTANGLE_TESTS_STREAM_OF_H

// A real stream that holds a given text, for a reader to read as it reads
// standard input, and what a read left of it.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#if !defined(__wasi__)
#include <filesystem>
#include <stdexcept>
#endif
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

// What is left of `stream`, from where the last read stopped to its end.
inline std::string rest_of(std::FILE *stream) {
  std::string rest;
  for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
    rest += static_cast<char>(c);
  }
  return rest;
}

// A stream that holds `input`: in memory where the C library can make one
// (glibc, for input that is not empty; WASI, whose programs have no folder
// to write in, for any input), in a temporary file elsewhere, in the
// folder that TMPDIR names (or TEMP on Windows), so that a build whose only
// writable places are its own folder and TMPDIR can run it. The file is made
// under a name no other process holds, and opened at once: Wine's tmpfile
// picks a name and opens it in two steps, so tests that run at once can end
// up sharing one file, and the C library's tmpfile ignores TMPDIR. A stream
// that cannot be made is an error that says where it was tried.
inline std::FILE *stream_of(std::string &input) {
#if defined(__GLIBC__)
  if (!input.empty()) {
    return fmemopen(input.data(), input.size(), "r");
  }
#elif defined(__wasi__)
  // A memory stream cannot be empty: an empty one is one byte, already read.
  static char nothing = ' ';
  std::FILE *in_memory =
      input.empty() ? fmemopen(&nothing, 1, "r") : fmemopen(input.data(), input.size(), "r");
  if (in_memory != nullptr && input.empty()) {
    (void)std::getc(in_memory);
  }
  return in_memory;
#endif
#if !defined(__wasi__)
  std::FILE *stream = nullptr;
  const std::string folder = std::filesystem::temp_directory_path().string();
#if defined(_WIN32)
  static unsigned long made = static_cast<unsigned long>(std::time(nullptr)) % 100000 * 1000;
  for (int tries = 0; tries < 100 && stream == nullptr; ++tries) {
    const std::string name = folder + "\\rectangle-test-" + std::to_string(made++);
    const int file = _open(name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
                           _S_IREAD | _S_IWRITE);
    stream = file >= 0 ? _fdopen(file, "w+b") : nullptr;
  }
#else
  std::string name = folder + "/rectangle-test-XXXXXX";
  const int file = ::mkstemp(name.data());
  if (file >= 0) {
    (void)::unlink(name.c_str());
    stream = ::fdopen(file, "w+");
  }
#endif
  if (stream == nullptr) {
    throw std::runtime_error("no temporary file could be made in " + folder + ": " +
                             std::strerror(errno) + " (TMPDIR names the folder)");
  }
  (void)std::fwrite(input.data(), 1, input.size(), stream);
  std::rewind(stream);
  return stream;
#endif
}

#endif
