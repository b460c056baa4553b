// One input line as addrnorm reads it: the address and what the line carries
// besides it, which the result repeats unchanged.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "normalize.h"

namespace addrnorm {

enum class Format { kTsv, kJsonLines };

// TSV: the columns after the fifth, each with its leading tab; JSON: the
// other members, each with its leading comma.
struct Record {
  Address address;
  std::string extra;
  // JSON: the members named like a result key, which the output cannot hold
  // twice and so drops (bit i for kResultKeys[i]).
  unsigned dropped_keys = 0;
};

// The keys of a JSON result and of a JSON error record.
inline constexpr std::array<std::string_view, 7> kResultKeys = {
    "line", "slice_start", "slice_length", "country_name", "format_id", "error", "input_line"};

// The five fields in the order of a TSV line, by their JSON names.
inline constexpr std::array<std::string_view, 5> kFieldNames = {"street", "city", "state", "zip",
                                                                "country"};

inline std::u16string& FieldByIndex(Address& a, size_t i) {
  std::u16string* fields[] = {&a.street, &a.city, &a.state, &a.zip, &a.country};
  return *fields[i];
}

// A line's content without the carriage return of a CR LF line end.
inline std::string_view StripCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace addrnorm
