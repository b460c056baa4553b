// Small helpers shared by the utility library's tests: ASCII text to UTF-16
// and back, so that cases read as plain literals.
#pragma once

#include <cstdio>
#include <string>

inline std::u16string U(const std::string& ascii) {
  std::u16string out;
  for (char c : ascii) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return out;
}

// UTF-16 to printable text for failure messages: ASCII as is, anything else
// as \uXXXX.
inline std::string Show(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    if (u >= 0x20 && u < 0x7F) {
      out.push_back(static_cast<char>(u));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
      out += buf;
    }
  }
  return out;
}
