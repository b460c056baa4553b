/*
 * Converts text between UTF-8 and UTF-16 and appends it to output strings, plain or escaped for
 * TSV, JSON or a terminal. Decoding validates first and uses the replacing decoder only for
 * malformed input. UTF-16 goes out through RecordWriter, which makes room for the worst case at
 * the end of the string, writes there and moves at_ by what was really written. Its destructor
 * cuts the string to at_, so the string may hold spare bytes while a writer lives. UTF-8 input is
 * escaped byte by byte from the same tables.
 */
#include "utf_text.h"

#include "utf_codec.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace addrnorm {

using addr::text::kJsonEscapes;
using addr::text::kTsvEscapes;

bool IsValidUtf8(std::string_view in) {
  return simdjson::validate_utf8(in.data(), in.size());
}

void ValidUtf8ToUtf16(std::string_view in, std::u16string& out) {
  // One UTF-8 byte never gives more than one UTF-16 unit (three bytes give one, four give a pair),
  // so the input size bounds the result and the 16 units are spare. The second resize cuts to the
  // end the decoder returns.
  out.resize(in.size() + 16);
  out.resize(static_cast<size_t>(addr::text::DecodeValidUtf8(in, out.data()) - out.data()));
}

bool Utf8ToUtf16(std::string_view in, std::u16string& out, Utf8Errors errors) {
  if (IsValidUtf8(in)) {
    ValidUtf8ToUtf16(in, out);
    return true;
  }
  // `out` is left as it was here, so after false it may still hold an earlier line.
  if (errors == Utf8Errors::kReject) return false;
  out.resize(in.size() + 16);
  out.resize(static_cast<size_t>(addr::text::DecodeUtf8Replacing(in, out.data()) - out.data()));
  return true;
}

void AppendUtf8(std::u16string_view in, std::string& out) {
  RecordWriter(out).Utf8(in);
}

void AppendUtf8TsvEscaped(std::u16string_view in, std::string& out) {
  RecordWriter(out).TsvEscaped(in);
}

void AppendUtf8JsonEscaped(std::u16string_view in, std::string& out) {
  RecordWriter(out).JsonEscaped(in);
}

void RecordWriter::Text(std::string_view text) {
  if (text.empty()) return;  // an empty view may have no data to copy from
  Room(text.size());
  // `text` must not view the output string itself: Room may have moved its buffer.
  std::memcpy(out_.data() + at_, text.data(), text.size());
  at_ += text.size();
}

void RecordWriter::Int(long long v) {
  constexpr size_t kMaxDigits = 20;  // a sign and 19 digits
  Room(kMaxDigits);
  char* const start = out_.data() + at_;
  // The longest value, -9223372036854775808, takes exactly 20 characters, so to_chars cannot run
  // out of room and its error code is not read.
  at_ += static_cast<size_t>(std::to_chars(start, start + kMaxDigits, v).ptr - start);
}

// One UTF-16 unit gives at most three bytes of UTF-8 (a pair gives four for
// two), a TSV escape two, a JSON \u00XX escape six.
void RecordWriter::Utf8(std::u16string_view text) {
  static constexpr std::array<char, 128> kNone{};
  Encoded(text, kNone, 3);
}

void RecordWriter::TsvEscaped(std::u16string_view text) {
  Encoded(text, kTsvEscapes, 3);
}

void RecordWriter::JsonEscaped(std::u16string_view text) {
  Encoded(text, kJsonEscapes, 6);
}

void RecordWriter::Encoded(std::u16string_view text, const std::array<char, 128>& escapes,
                           size_t max_bytes_per_unit) {
  Room(max_bytes_per_unit * text.size() + addr::text::kEncodeOverrun);
  // Taken after Room, which may move the buffer.
  char* const start = out_.data() + at_;
  at_ += static_cast<size_t>(addr::text::EncodeEscaped(text, escapes, start) - start);
}

namespace {

// Bytes escaped by one of the tables; bytes from 0x80 on are copied.
void AppendEscapedBytes(std::string_view text, const std::array<char, 128>& escapes,
                        std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const char e = c < 0x80 ? escapes[c] : 0;
    if (e == 0) {
      out.push_back(ch);
    } else if (e != 'u') {
      out.push_back('\\');
      out.push_back(e);
    } else {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
}

}  // namespace

void AppendTsvText(std::string_view text, std::string& out) {
  AppendEscapedBytes(text, kTsvEscapes, out);
}

void AppendJsonEscaped(std::string_view text, std::string& out) {
  out.push_back('"');
  AppendEscapedBytes(text, kJsonEscapes, out);
  out.push_back('"');
}

void AppendJsonText(std::string_view bytes, std::string& out) {
  std::u16string text;
  // The result can be ignored: with kReplace the call returns true for any input.
  Utf8ToUtf16(bytes, text, Utf8Errors::kReplace);
  RecordWriter w(out);
  w.Char('"');
  w.JsonEscaped(text);
  w.Char('"');
}

size_t ValidUtf8Sequence(std::string_view t, size_t i) {
  return addr::text::ValidUtf8Sequence(t, i);
}

void AppendJsonBytes(std::string_view bytes, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string valid;
  out.push_back('"');
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = ValidUtf8Sequence(bytes, i);
    if (n == 0) {
      // A byte below 0x80 is a valid sequence by itself, so b is at least 0x80 and the escape
      // falls in U+DC80..U+DCFF.
      const unsigned b = static_cast<unsigned char>(bytes[i++]);
      out += "\\udc";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
      continue;
    }
    size_t j = i + n;
    // Extends the run over all adjoining valid sequences, so that they are escaped in one call:
    // "a\xff\tb" gives the run "a", one stray byte, then the run "\tb".
    for (size_t m; j < bytes.size() && (m = ValidUtf8Sequence(bytes, j)) != 0;) j += m;
    AppendJsonEscaped(bytes.substr(i, j - i), valid);
    // Without the quotes AppendJsonEscaped puts around it.
    out.append(valid, 1, valid.size() - 2);
    valid.clear();
    i = j;
  }
  out.push_back('"');
}

void AppendPrintable(std::string_view bytes, std::string& out, bool keep_line_feeds) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = ValidUtf8Sequence(bytes, i);
    const unsigned b = static_cast<unsigned char>(bytes[i]);
    if (n == 0 || (n == 1 && (b < 0x20 || b == 0x7F) && !(b == '\n' && keep_line_feeds))) {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
      // Only one byte is passed over, so the bytes after a bad lead are examined afresh.
      ++i;
      continue;
    }
    if (n == 2 && b == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0) {
      // U+0080..U+009F: the controls a terminal may also obey.
      const unsigned c = static_cast<unsigned char>(bytes[i + 1]);
      // After the lead 0xC2 the second byte equals the code point: C2 9B is U+009B.
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
      i += 2;
      continue;
    }
    out.append(bytes, i, n);
    i += n;
  }
}

void AppendInt(long long v, std::string& out) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

}  // namespace addrnorm
