// Shared pieces of the three backward street scans (Korean, Japanese,
// Chinese): the floor-keyword predicates, the number measures bounded by the
// field, the "next unit" and floor-or-Latin context tests that all three apply
// to a number, and the scan frame itself.  Internal to the engine; nothing
// here is exported.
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

// A number, keyword or locality found by a scan: where it starts, how many
// units it covers and, for a keyword number, where its keyword stands.
struct Record {
  int start = kNone;
  int length = kNone;
  int keyword = kNone;
  int End() const { return start + length; }
};

// What a bare number (one without house-number keyword) is, by what stands
// around it.
enum class NumberRole {
  kPlain,  // a candidate house number
  kFloor,  // followed by a floor keyword or F: the field is cut before it
  kLatin,  // written against Latin letters (B12, 12A): not a house number
};

struct BareNumber {
  int first;   // first unit kept with the number (a space before it included)
  int length;  // units, as the measure reports them
  int next;    // the unit after it, over one space; kNone at the field's end
  NumberRole role;
};

// The frame the three scans share: the field read from its last unit to its
// first, a step that jumps over what a position has measured, and the slice
// written as "keep the field up to here".  `IsFloorKeyword` is the script's
// floor-keyword test.
template <bool (*IsFloorKeyword)(char16_t)>
class BackwardScan {
 protected:
  BackwardScan(const char16_t* street, int& slice_start, int& slice_length)
      : s_(street),
        last_(wcslena(street) - 1),
        slice_start_(slice_start),
        slice_length_(slice_length) {}

  // Calls visit(p) at every position the scan stops at; visit returns true
  // when it has decided the cut and the scan ends.
  template <typename Visit>
  void Scan(Visit visit) {
    for (int p = last_; p >= 0; p -= step_) {
      step_ = 1;
      if (visit(p)) return;
    }
  }

  // Measures the number that ends at p and steps the scan over it.
  BareNumber ReadBareNumber(int p, int16_t* group_digits) {
    const int n = MeasureBackward(s_, p, group_digits, nullptr);
    step_ = n;
    const int next = NextAfterNumber(s_, p, last_);
    NumberRole role = NumberRole::kPlain;
    if (InFloorOrLatinContext(s_, p, n, next, IsFloorKeyword)) {
      role = IsFloorMark(s_, next, IsFloorKeyword) ? NumberRole::kFloor : NumberRole::kLatin;
    }
    return {p - n + 1, n, next, role};
  }

  // A keyword number continued after a mark (1番地の3, 12號之3) takes the
  // number after the mark, unless that number is a floor (1番地の3階).
  void ExtendAfterContinuation(int keyword_end, std::u16string_view marks, Record& r) const {
    if (keyword_end > last_ || !OneOf(s_[keyword_end], marks)) return;
    const int t = keyword_end + 1;
    const int m = MeasureForward(s_, t, last_);
    if (m > 0 && (t + m > last_ || !IsFloorKeyword(s_[t + m]))) r.length += m + 1;
  }

  // Keeps the field from its first unit up to `length` units.
  void Write(int length) {
    slice_start_ = 0;
    slice_length_ = length;
  }

  bool IsDigitAt(int i) const { return IsDigitUnit(s_, i); }

  const char16_t* const s_;
  const int last_;
  int& slice_start_;
  int& slice_length_;
  int step_ = 1;
};

}  // namespace east_asia
