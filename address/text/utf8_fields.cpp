#include "utf8_fields.h"

#include <utf8cpp/utf8.h>

#include <cstdint>

namespace addr::text {

FieldStatus DecodeUtf8Field(std::string_view in, std::span<char16_t> out, std::size_t& units) {
  units = 0;
  if (in.find('\0') != std::string_view::npos || !utf8::is_valid(in.begin(), in.end())) {
    return FieldStatus::kInvalid;
  }
  // One unit per sequence, two for a four-byte one.
  std::size_t needed = 0;
  for (const char c : in) {
    const auto b = static_cast<unsigned char>(c);
    needed += (b & 0xC0) != 0x80;
    needed += b >= 0xF0;
  }
  if (needed >= out.size()) return FieldStatus::kTooLong;
  char16_t* end = utf8::unchecked::utf8to16(in.begin(), in.end(), out.data());
  *end = 0;
  units = needed;
  return FieldStatus::kOk;
}

bool EncodeUtf8(std::u16string_view in, std::span<char> out, std::size_t& bytes) {
  bytes = 0;
  char* const begin = out.data();
  char* p = begin;
  char* const last = begin + out.size();  // one past the room; the NUL needs a byte
  for (std::size_t i = 0; i < in.size(); ++i) {
    std::uint32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDFFF) {
      const bool paired = c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
                          in[i + 1] <= 0xDFFF;
      c = paired ? 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00) : 0xFFFD;
    }
    const std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (static_cast<std::size_t>(last - p) <= length) {
      if (!out.empty()) begin[0] = 0;
      return false;
    }
    p = utf8::unchecked::append(c, p);
  }
  if (p == last) return false;  // no room even for the NUL (an empty buffer)
  *p = 0;
  bytes = static_cast<std::size_t>(p - begin);
  return true;
}

}  // namespace addr::text
