// What makes one field of a record unusable, worded as the record layer
// reports it, for doors whose fields do not come from a line of text (the
// Python package): the same reason for the same fault, whichever door.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "record.h"

namespace addrnorm {

// A NUL cannot reach the engine, whose strings end at the first one.
inline bool HasNul(std::u16string_view field) {
  return std::find(field.begin(), field.end(), u'\0') != field.end();
}

inline std::string NulInFieldReason(size_t field_index) {
  return "a NUL character in \"" + std::string(kFieldNames[field_index]) + "\"";
}

// A value that is neither text, a number nor null/absent.
inline std::string WrongTypeReason(size_t field_index, std::string_view type_name) {
  return "\"" + std::string(kFieldNames[field_index]) +
         "\" must be a string, a number or null, not " + std::string(type_name);
}

}  // namespace addrnorm
