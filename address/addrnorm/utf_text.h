// Text as addrnorm reads and writes it: UTF-8 outside, UTF-16 for the engine.
// The batch path calls these once or twice per field, so they convert in one
// pass into the caller's buffers, which keep their capacity from line to line.
#pragma once

#include <string>
#include <string_view>

namespace addrnorm {

// Whether `in` is well-formed UTF-8 (no encoded surrogates, nothing past
// U+10FFFF, no overlong forms).
bool IsValidUtf8(std::string_view in);

// UTF-8 to UTF-16 with validation, and back.  Unpaired surrogates (a line can
// be cut between the two halves of a pair) become U+FFFD on the way out.
bool Utf8ToUtf16(std::string_view in, std::u16string& out);
void AppendUtf8(std::u16string_view in, std::string& out);

// For text already validated as a whole: replaces `out`.
void ValidUtf8ToUtf16(std::string_view in, std::u16string& out);

// UTF-16 written as UTF-8 with the escapes of a TSV field (tab, line feed,
// carriage return, backslash) or inside a JSON string (quotes not included).
void AppendUtf8TsvEscaped(std::u16string_view in, std::string& out);
void AppendUtf8JsonEscaped(std::u16string_view in, std::string& out);

// A JSON string for arbitrary bytes: invalid UTF-8 becomes U+FFFD.
void AppendJsonText(std::string_view bytes, std::string& out);

// A JSON string for text known to be valid UTF-8.
void AppendJsonEscaped(std::string_view text, std::string& out);

// TSV cannot carry tabs or line breaks inside a field: they are written escaped.
void AppendTsvText(std::string_view text, std::string& out);

// Decimal digits of a number.
void AppendInt(long long v, std::string& out);

}  // namespace addrnorm
