/*
 * Converts text between UTF-8 and UTF-16 and escapes it for TSV or JSON. Validation happens once,
 * in Utf8ToUtf16, before the unchecked conversion runs. Apart from the two conversions to UTF-16,
 * which replace their output, the functions append, so a caller can build a line piece by piece.
 */
#include "utf_text.h"

#include <utf8cpp/utf8.h>

#include <charconv>
#include <iterator>

namespace addrnorm {

void ValidUtf8ToUtf16(std::string_view in, std::u16string& out) {
  out.clear();
  utf8::unchecked::utf8to16(in.begin(), in.end(), std::back_inserter(out));
}

bool Utf8ToUtf16(std::string_view in, std::u16string& out) {
  // Checked before anything is written, so on failure `out` keeps its old contents.
  if (utf8::find_invalid(in.begin(), in.end()) != in.end()) return false;
  ValidUtf8ToUtf16(in, out);
  return true;
}

void AppendUtf8(std::u16string_view in, std::string& out) {
  auto it = std::back_inserter(out);
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      // For example D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; the extra increment skips
      // the low half just used.
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      it = utf8::unchecked::append(c, it);
    }
  }
}

void AppendTsvText(std::string_view text, std::string& out) {
  // Going byte by byte is enough, since the bytes of a multi-byte UTF-8 character are all 0x80 or
  // above and match no case.
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
}

void AppendJsonEscaped(std::string_view text, std::string& out) {
  out.push_back('"');
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void AppendJsonText(std::string_view bytes, std::string& out) {
  std::string valid;
  utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(valid));
  AppendJsonEscaped(valid, out);
}

void AppendInt(long long v, std::string& out) {
  // A 64-bit value needs at most 20 characters, sign included, so to_chars cannot run out of room.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

}  // namespace addrnorm
