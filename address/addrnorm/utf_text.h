// Text as addrnorm reads and writes it: UTF-8 outside, UTF-16 for the engine.
#pragma once

#include <string>
#include <string_view>

namespace addrnorm {

// UTF-8 to UTF-16 with validation, and back.  Unpaired surrogates (a line can
// be cut between the two halves of a pair) become U+FFFD on the way out.
bool Utf8ToUtf16(std::string_view in, std::u16string& out);
void AppendUtf8(std::u16string_view in, std::string& out);

// For text already validated as a whole.
void ValidUtf8ToUtf16(std::string_view in, std::u16string& out);

// A JSON string for arbitrary bytes: invalid UTF-8 becomes U+FFFD.
void AppendJsonText(std::string_view bytes, std::string& out);

// A JSON string for text known to be valid UTF-8.
void AppendJsonEscaped(std::string_view text, std::string& out);

// TSV cannot carry tabs or line breaks inside a field: they are written escaped.
void AppendTsvText(std::string_view text, std::string& out);

// Decimal digits of a number.
void AppendInt(long long v, std::string& out);

}  // namespace addrnorm
