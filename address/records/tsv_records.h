// TSV records: five tab-separated fields (street, city, state, zip, country),
// then pass-through columns; results and error records in the same shape.
#pragma once

#include <string>
#include <string_view>

#include "record.h"

namespace addrnorm {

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

// Appends one result line, line feed included, with the record's extra columns.
void AppendTsv(const Result& r, std::string_view extra, std::string& out);

// The line written in place of a malformed input line:
//   <empty> TAB error TAB <line number> TAB <reason> TAB <empty>
void AppendTsvError(size_t line_number, std::string_view reason, std::string& out);

}  // namespace addrnorm
