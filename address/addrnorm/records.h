// Reading addresses from UTF-8 lines (TSV or JSON Lines) and writing results
// in the same format.
#pragma once

#include <string>
#include <string_view>

#include <simdjson.h>

#include "normalize.h"

namespace addrnorm {

enum class Format { kTsv, kJsonLines };

// The header line of a TSV input (field names, case-insensitive) and the one
// written in front of TSV results when the input had one.
bool IsTsvHeader(std::string_view line);
inline constexpr std::string_view kTsvResultHeader =
    "line\tslice_start\tslice_length\tcountry_name\tformat_id";

// Parses one line (without its line feed; a trailing carriage return is
// ignored).  On failure returns false and says why in `error`.
bool ParseTsv(std::string_view line, Address& out, std::string& error);
bool ParseJsonLine(simdjson::dom::parser& parser, std::string_view line, Address& out,
                   std::string& error);

// Appends one result line, line feed included.
void AppendTsv(const Result& r, std::string& out);
void AppendJsonLine(const Result& r, std::string& out);

// UTF-8 to UTF-16 with validation, and back.  Unpaired surrogates (a line can
// be cut between the two halves of a pair) become U+FFFD on the way out.
bool Utf8ToUtf16(std::string_view in, std::u16string& out);
void AppendUtf8(std::u16string_view in, std::string& out);

}  // namespace addrnorm
