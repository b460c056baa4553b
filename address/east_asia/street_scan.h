// Shared pieces of the three backward street scans (Korean, Japanese,
// Chinese): the floor-keyword predicates, the number measures bounded by the
// field, and the "next unit" and floor-or-Latin context tests that all three
// apply to a number.  Internal to the engine; nothing here is exported.
#pragma once

#include <cstdint>
#include <string_view>

#include "address/core.h"

bool IsKorFloorKW(char16_t unit);
bool IsJpnFloorKW(char16_t unit);
bool IsChiFloorKW(char16_t unit);

namespace east_asia {

// A slice or record that has not been found yet.
inline constexpr int kNone = -1;

inline bool OneOf(char16_t unit, std::u16string_view set) {
  return set.find(unit) != std::u16string_view::npos;
}

// An Arabic digit (ASCII or fullwidth) or a Chinese numeral.
inline bool IsDigitUnit(const char16_t* street, int i) {
  return IsNum_addr(&street[i]) || IsChiNum(&street[i]);
}

inline bool IsLatin(const char16_t* street, int i) {
  return IsEnglish(&street[i]);
}

// Only the ASCII letters mark a floor; the fullwidth forms do not.
inline bool IsFloorLetter(char16_t unit) {
  return unit == u'F' || unit == u'f';
}

// Length of the number that ends at `end`, measured backward towards index 0
// with single spaces allowed (a space just before the number is counted).
inline int MeasureBackward(const char16_t* street, int end, int16_t* group_digits,
                           const char16_t* extra_separators) {
  return GetCtnNumLen(&street[end], &street[0], 0, group_digits, extra_separators);
}

// Length of the number that starts at `from`, measured forward up to `last`;
// 0 when `from` already lies after the field.
inline int MeasureForward(const char16_t* street, int from, int last) {
  if (from > last) return 0;
  return GetCtnNumLen(&street[from], &street[last], 1, nullptr, nullptr);
}

// The unit that follows a number ending at `p`: p+1, or p+2 when p+1 is a
// space that is not the last unit; kNone at the end of the field.
inline int NextAfterNumber(const char16_t* street, int p, int last) {
  if (p >= last) return kNone;
  if (street[p + 1] == u' ' && p + 1 < last) return p + 2;
  return p + 1;
}

// The next unit marks the number as a floor: a floor keyword or 'F'/'f',
// right after the number or after one space (5F, 5 F, 5층).
template <typename FloorKeyword>
bool IsFloorMark(const char16_t* street, int next, FloorKeyword is_floor_keyword) {
  return next != kNone && (is_floor_keyword(street[next]) || IsFloorLetter(street[next]));
}

// A Latin letter written against the number ending at p (12A).  A letter
// after a space is a new word, as in a building name after the house number
// (9-15 KHKコート), and leaves the number alone.
inline bool LatinTouchesEnd(const char16_t* street, int p, int next) {
  return next == p + 1 && IsLatin(street, next);
}

// A number of n units ending at p stands in a floor or Latin context when it
// is followed by a floor mark or a Latin letter that touches it, or when a
// Latin letter stands just before it (B12).
template <typename FloorKeyword>
bool InFloorOrLatinContext(const char16_t* street, int p, int n, int next,
                           FloorKeyword is_floor_keyword) {
  if (IsFloorMark(street, next, is_floor_keyword) || LatinTouchesEnd(street, p, next)) return true;
  return p - n >= 0 && IsLatin(street, p - n);
}

}  // namespace east_asia
