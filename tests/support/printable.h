#ifndef RECTANGLE_TESTS_PRINTABLE_H
#define RECTANGLE_TESTS_PRINTABLE_H

#include <cstddef>
#include <cstdio>
#include <string>

// `text` for a failure message: control bytes, bytes past ASCII and the
// backslash escaped as \xNN, and only the first `shown` bytes of a long one.
inline std::string printable(const std::string &text, std::size_t shown) {
  std::string result;
  for (const char c : text.substr(0, shown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      result += c;
    } else {
      char escape[8];
      (void)std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      result += escape;
    }
  }
  return text.size() > shown ? result + "... (" + std::to_string(text.size()) + " bytes)" : result;
}

#endif
