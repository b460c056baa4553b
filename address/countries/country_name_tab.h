// The country-name tables: every country's name in each name column, plus the
// alternative names, and the two indexes into them.  The data is generated
// (country_name_tab.cpp); this header describes its layout.
//
// CountryNameTab holds entries back to back, each `L + 3` code units: the
// name (L units), U+0000, the country index as a signed 16-bit value, the
// language number.  Entries are sorted by name length, then by
// QSortCompare1_add.
#pragma once

#include <cstdint>

namespace addr::countries {

inline constexpr int kCountryNameRows = 200;
inline constexpr int kCountryNameColumns = 36;  // language numbers 0-35
inline constexpr int kMaxCountryNameLength = 77;
inline constexpr int kCtryLenPosCount = kMaxCountryNameLength + 2;
inline constexpr int kLanguageCount = 64;       // language flags of the name lookup

// Name, terminator, country index, language number.
inline constexpr int kEntryOverhead = 3;

extern const char16_t CountryNameTab[];
// CtryLenPos[L] is the position of the first entry whose name has L code
// units; CtryLenPos[L + 1] the position just after the last one.
extern const std::int32_t CtryLenPos[kCtryLenPosCount];
// CtryNamePos[country * 36 + language]: position of that name, or -1.
extern const std::int32_t CtryNamePos[kCountryNameRows * kCountryNameColumns];

// The order of the name table: shorter names first, then code unit by code
// unit after ToLower_add folding.  Takes two NUL-terminated UTF-16 names.
int QSortCompare1_add(const void* a, const void* b);

}  // namespace addr::countries
