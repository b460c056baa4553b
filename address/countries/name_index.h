// A hashed index over the country-name table for the lookup by name.  It
// answers exactly what a binary search of the name's length group with
// QSortCompare1_add answers, and marks the same languages, at a cost that
// does not depend on the size of the group.
#pragma once

namespace addr::countries {

// How many names of the table the index has room for.
inline constexpr int kMaxIndexedCountryNames = 8192;

// Looks `name` up (at most kMaxCountryNameLength units; longer names and the
// empty name are not found).  On success sets `country_index` and, when
// `languages` (64 flags) is not null, sets the flag of every language whose
// table entry is written exactly as `name` and clears the others; on failure
// leaves both alone.  Returns whether the name was found.
bool LookUpCountryName(const char16_t* name, int& country_index, bool* languages);

}  // namespace addr::countries
