// JSON Lines records: one object per line with the keys street, city, state,
// zip and country; other members pass through.  Results and error records are
// objects too.
#pragma once

#include <simdjson.h>

#include <string>
#include <string_view>

#include "record.h"

namespace addrnorm {

// Parses one line (without its line end; a trailing carriage return is
// ignored).  On failure returns false, says why in `error` and leaves in
// `out.extra` the pass-through members when the line could be read.
// Members that pass through are any JSON at all, kept as written: numbers
// past the range of a double or of 64-bit integers, escaped lone surrogates.
// In the five fields a number is taken as written and an escaped lone
// surrogate as that UTF-16 unit.
bool ParseJsonLine(simdjson::dom::parser& parser, std::string_view line, Record& out,
                   std::string& error);

// Appends one result line, line feed included, with the record's extra members.
void AppendJsonLine(const Result& r, std::string_view extra, std::string& out);

// The line written in place of a malformed input line, with the members of
// the input that pass through:
//   {"error":"<reason>","input_line":<line number>...}
void AppendJsonError(size_t line_number, std::string_view reason, std::string_view extra,
                     std::string& out);
inline void AppendJsonError(size_t line_number, std::string_view reason, std::string& out) {
  AppendJsonError(line_number, reason, {}, out);
}

}  // namespace addrnorm
