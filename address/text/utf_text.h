// Text as addrnorm reads and writes it: UTF-8 outside, UTF-16 for the engine.
// The batch path calls these once or twice per field, so they convert in one
// pass into the caller's buffers, which keep their capacity from line to line.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace addrnorm {

// Whether `in` is well-formed UTF-8 (no encoded surrogates, nothing past
// U+10FFFF, no overlong forms).
bool IsValidUtf8(std::string_view in);

// What decoding does with bytes that are not well-formed UTF-8.
enum class Utf8Errors {
  kReject,   // the text is refused: Utf8ToUtf16 returns false
  kReplace,  // each fault becomes one U+FFFD (a byte that cannot start a
             // sequence on its own; a bad sequence with the continuation
             // bytes after its lead), as utfcpp's replace_invalid does
};

// UTF-8 to UTF-16 (replaces `out`), and back.  Strict by default: false for
// text that is not well-formed (overlong forms, encoded surrogates, past
// U+10FFFF, cut short).  Unpaired surrogates (a line can be cut between the
// two halves of a pair) become U+FFFD on the way out.
bool Utf8ToUtf16(std::string_view in, std::u16string& out,
                 Utf8Errors errors = Utf8Errors::kReject);
void AppendUtf8(std::u16string_view in, std::string& out);

// For text already validated as a whole: replaces `out`.
void ValidUtf8ToUtf16(std::string_view in, std::u16string& out);

// UTF-16 written as UTF-8 with the escapes of a TSV field (tab, line feed,
// carriage return, backslash) or inside a JSON string (quotes not included).
void AppendUtf8TsvEscaped(std::u16string_view in, std::string& out);
void AppendUtf8JsonEscaped(std::u16string_view in, std::string& out);

// Builds one output record at the end of `out`, writing through a pointer
// into room made ahead (a field costs one bounds check, not one per byte).
// The record is complete once the writer goes out of scope.
class RecordWriter {
 public:
  explicit RecordWriter(std::string& out) : out_(out), at_(out.size()) {}
  ~RecordWriter() { out_.resize(at_); }
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void Char(char c) {
    Room(1);
    out_[at_++] = c;
  }
  void Text(std::string_view text);
  void Int(long long v);
  // UTF-16 as UTF-8: as it is, with the TSV escapes, or with the JSON ones
  // (quotes not included).
  void Utf8(std::u16string_view text);
  void TsvEscaped(std::u16string_view text);
  void JsonEscaped(std::u16string_view text);

 private:
  // UTF-16 as UTF-8 with `escapes` (see utf_text.cpp), which make at most
  // `max_bytes_per_unit` bytes of one unit.
  void Encoded(std::u16string_view text, const std::array<char, 128>& escapes,
               size_t max_bytes_per_unit);
  // At least `n` bytes after the end of the record.
  void Room(size_t n) {
    if (out_.size() - at_ < n) out_.resize(at_ + n + kSlack);
  }
  // Made on top of what a field asks for, so that the short fields after it
  // find their room already there.
  static constexpr size_t kSlack = 256;

  std::string& out_;
  size_t at_;
};

// A JSON string for arbitrary bytes: invalid UTF-8 becomes U+FFFD.
void AppendJsonText(std::string_view bytes, std::string& out);

// A JSON string from which the bytes can be had back exactly: valid UTF-8
// as it is (escaped where JSON needs it), and each byte that is not part of
// valid UTF-8 as the lone surrogate U+DC00 + byte (0xFF as \udcff), the
// form Python's "surrogateescape" reads back:
//   json.loads(s).encode("utf-8", "surrogateescape")
void AppendJsonBytes(std::string_view bytes, std::string& out);

// Text for a terminal: control characters (C0, DEL, U+0080..U+009F) and
// bytes that are not valid UTF-8 written as \x1b or \u009b, never raw.
// With `keep_line_feeds` a line feed stays as it is.
void AppendPrintable(std::string_view bytes, std::string& out, bool keep_line_feeds);

// The length of the valid UTF-8 sequence at byte `i` of `t`, 0 if none.
size_t ValidUtf8Sequence(std::string_view t, size_t i);

// A JSON string for text known to be valid UTF-8.
void AppendJsonEscaped(std::string_view text, std::string& out);

// TSV cannot carry tabs or line breaks inside a field: they are written escaped.
void AppendTsvText(std::string_view text, std::string& out);

// Decimal digits of a number.
void AppendInt(long long v, std::string& out);

}  // namespace addrnorm
