// JSON Lines records: one object per line with the keys street, city, state,
// zip and country; other members pass through.  Results and error records are
// objects too.
#pragma once

#include <simdjson.h>

#include <string>
#include <string_view>

#include "record.h"

namespace addrnorm {

// Parses one line (without its line feed; a trailing carriage return is
// ignored).  On failure returns false and says why in `error`.
bool ParseJsonLine(simdjson::dom::parser& parser, std::string_view line, Record& out,
                   std::string& error);

// Appends one result line, line feed included, with the record's extra members.
void AppendJsonLine(const Result& r, std::string_view extra, std::string& out);

// The line written in place of a malformed input line:
//   {"line":<line number>,"error":"<reason>"}
void AppendJsonError(size_t line_number, std::string_view reason, std::string& out);

}  // namespace addrnorm
