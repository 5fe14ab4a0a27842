#ifndef RECTANGLE_TESTS_GLIBC_SCANF_H
#define RECTANGLE_TESTS_GLIBC_SCANF_H

// Reading a number from a real stream, as scanf("%lf") or a reader like it
// does, and what the C library's own scanf makes of an input: the reference
// for what a read takes, returns and leaves.

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

struct Scanned {
  int result = 0;
  double value = -1.0; // what the destination held before, when nothing was converted
  int error = 0;       // errno after the read
  std::string rest;    // what the next read starts on
};

inline std::string rest_of(std::FILE *stream) {
  std::string rest;
  for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
    rest += static_cast<char>(c);
  }
  return rest;
}

// A stream that holds `input`: in memory where the C library can make one
// (glibc, for input that is not empty), in a temporary file elsewhere, in the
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
#endif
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
}

// The input in a real stream, read by `read`, and what it leaves behind.
template <class Reader> Scanned scanned(std::string input, Reader read) {
  Scanned result;
  std::FILE *stream = stream_of(input);
  errno = 0;
  result.result = read(stream, result.value);
  result.error = errno;
  result.rest = rest_of(stream);
  (void)std::fclose(stream);
  return result;
}

inline Scanned by_scanf(const std::string &input) {
  return scanned(
      input, [](std::FILE *stream, double &value) { return std::fscanf(stream, "%lf", &value); });
}

// Older glibc versions read a few inputs otherwise, on purpose: Debian 12's
// (2.36) takes only the word of nan(chars), leaving the parenthesis, and
// glibc before 2.43 converts a number whose exponent letter has no digits
// ("1e" as 1) or that is "0x." (as 0). A reader that follows the newest
// can be compared with an older glibc on every other input.
inline bool scanf_takes_nan_chars() {
  static const bool takes = by_scanf("nan(1)").rest.empty();
  return takes;
}
inline bool scanf_refuses_an_empty_exponent() {
  static const bool refuses = by_scanf("1e").result == 0;
  return refuses;
}

inline bool mentions_nan_chars(const std::string &input) {
  for (std::size_t at = 0; at + 4 <= input.size(); ++at) {
    if ((input[at] | 0x20) == 'n' && (input[at + 1] | 0x20) == 'a' &&
        (input[at + 2] | 0x20) == 'n' && input[at + 3] == '(') {
      return true;
    }
  }
  return false;
}

// Whether what a read took ends in an exponent letter or its sign, or is a
// bare 0x. with an optional sign (white space skipped first).
inline bool takes_an_unfinished_number(const std::string &taken) {
  const std::size_t start = taken.find_first_not_of(" \t\n\v\f\r");
  std::string number = start == std::string::npos ? "" : taken.substr(start);
  if (!number.empty() && (number[0] == '+' || number[0] == '-')) {
    number.erase(0, 1);
  }
  std::string end = number.substr(number.size() >= 2 ? number.size() - 2 : 0);
  auto exponent_letter = [](char c) { return (c | 0x20) == 'e' || (c | 0x20) == 'p'; };
  const bool ends_in_exponent =
      !end.empty() &&
      (exponent_letter(end.back()) ||
       (end.size() == 2 && (end[1] == '+' || end[1] == '-') && exponent_letter(end[0])));
  return ends_in_exponent || number == "0x." || number == "0X.";
}

// Whether this C library reads `input`, of which a read took `taken`, as
// the newest glibc does: false for the inputs an older one reads otherwise.
inline bool read_as_the_newest_glibc_reads(const std::string &input, const std::string &taken) {
  return !(mentions_nan_chars(input) && !scanf_takes_nan_chars()) &&
         !(takes_an_unfinished_number(taken) && !scanf_refuses_an_empty_exponent());
}

#endif
