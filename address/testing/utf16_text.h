// Helpers for the engine's tests: UTF-16 text shown as UTF-8 in failure
// messages, and UTF-8 test data read as UTF-16, both with the text layer's
// codec.  Test code only.
#pragma once

#include <string>
#include <string_view>

#include "text/utf_codec.h"

namespace addr::test_support {

// Each unit on its own, so surrogates are shown unpaired (each as its own
// three bytes) and a broken pair in a result is visible in the message.
inline std::string Utf8(std::u16string_view text) {
  std::string out(3 * text.size(), '\0');
  char* p = out.data();
  for (const char16_t c : text) p = addr::text::EncodeUnit(c, p);
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

// UTF-8 test data as UTF-16 (characters beyond U+FFFF as surrogate pairs;
// a byte that is not well-formed UTF-8, which no table should hold, as U+FFFD).
inline std::u16string Utf16(std::string_view s) {
  std::u16string out(s.size() + 16, u'\0');
  out.resize(static_cast<std::size_t>(addr::text::DecodeUtf8Replacing(s, out.data()) - out.data()));
  return out;
}

}  // namespace addr::test_support
