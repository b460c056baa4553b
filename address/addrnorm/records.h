// Reading addresses from UTF-8 lines (TSV or JSON Lines) and writing results
// and error records in the same format.
#pragma once

#include <string>
#include <string_view>

#include <simdjson.h>

#include "normalize.h"

namespace addrnorm {

enum class Format { kTsv, kJsonLines };

// One input line: the address and what the line carries besides it, which
// the result repeats unchanged (TSV: the columns after the fifth, each with
// its leading tab; JSON: the other members, each with its leading comma).
struct Record {
  Address address;
  std::string extra;
};

// A TSV header line: the five field names in order (case-insensitive, with
// the usual alternatives such as postcode or country_code), then any names
// of pass-through columns.  On success `extra_names` holds those, each with
// its leading tab.
bool IsTsvHeader(std::string_view line, std::string* extra_names = nullptr);
inline constexpr std::string_view kTsvResultHeader =
    "line\tslice_start\tslice_length\tcountry_name\tformat_id";

// Parses one line (without its line feed; a trailing carriage return is
// ignored).  On failure returns false and says why in `error`.
bool ParseTsv(std::string_view line, Record& out, std::string& error);
bool ParseJsonLine(simdjson::dom::parser& parser, std::string_view line, Record& out,
                   std::string& error);

// Appends one result line, line feed included, with the record's extra
// columns or members.
void AppendTsv(const Result& r, std::string_view extra, std::string& out);
void AppendJsonLine(const Result& r, std::string_view extra, std::string& out);

// The line written in place of a malformed input line.
//   TSV:   <empty> TAB error TAB <line number> TAB <reason> TAB <empty>
//   JSONL: {"line":<line number>,"error":"<reason>"}
void AppendTsvError(size_t line_number, std::string_view reason, std::string& out);
void AppendJsonError(size_t line_number, std::string_view reason, std::string& out);

// A JSON string for arbitrary bytes: invalid UTF-8 becomes U+FFFD.
void AppendJsonText(std::string_view bytes, std::string& out);

// UTF-8 to UTF-16 with validation, and back.  Unpaired surrogates (a line can
// be cut between the two halves of a pair) become U+FFFD on the way out.
bool Utf8ToUtf16(std::string_view in, std::u16string& out);
void AppendUtf8(std::u16string_view in, std::string& out);

}  // namespace addrnorm
