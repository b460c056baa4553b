// TSV records: five tab-separated fields (street, city, state, zip, country),
// then pass-through columns, or the columns a header line names; results and
// error records in the same shape.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record.h"

namespace addrnorm {

// Which column of a line holds each of the five fields.  Without a header,
// and under a header that names the five first and in order, the fields are
// the first five columns and the rest pass through; under any other header
// the columns it names are mapped by name and every other column passes
// through, in its order.
struct TsvLayout {
  static constexpr size_t kAbsent = SIZE_MAX;  // a field the header does not name: empty
  std::array<size_t, 5> columns = {0, 1, 2, 3, 4};
  size_t width = 5;  // the columns a line must have: through the last field named
  bool positional = true;
};

enum class TsvHeader : std::uint8_t {
  kNone,    // an ordinary line
  kHeader,  // `layout` and `extra_names` filled
  kFaulty,  // the line is made of field names but names one twice: `error` says which
};

// A first line is a header when no field is named twice and either every
// column names a field or all five fields are named (the other columns are
// then pass-through columns).  Names are compared without regard to case or
// blanks around them, with the usual alternatives (postcode, country_code...).
// `extra_names`: the pass-through columns' names, each with its leading tab.
TsvHeader ReadTsvHeader(std::string_view line, TsvLayout& layout, std::string& extra_names,
                        std::string& error);
bool IsTsvHeader(std::string_view line, std::string* extra_names = nullptr);

// The header of the results: the result columns, then the pass-through names.
inline constexpr std::string_view kTsvResultHeader =
    "line\tslice_start\tslice_length\tcountry_name\tformat_id\terror";

// Parses one line (without its line end; a trailing carriage return is
// ignored).  On failure returns false, says why in `error` and leaves in
// `out.extra` the pass-through columns when they could be read.
bool ParseTsv(std::string_view line, Record& out, std::string& error);
bool ParseTsv(std::string_view line, const TsvLayout& layout, Record& out, std::string& error);

// Appends one result line, line feed included: the result columns, the empty
// error column, the record's pass-through columns.
void AppendTsv(const Result& r, std::string_view extra, std::string& out);

// The line written in place of a malformed input line: the result columns
// empty, the error column "line N: <reason>", the pass-through columns.
void AppendTsvError(size_t line_number, std::string_view reason, std::string_view extra,
                    std::string& out);
inline void AppendTsvError(size_t line_number, std::string_view reason, std::string& out) {
  AppendTsvError(line_number, reason, {}, out);
}

}  // namespace addrnorm
