// The number measure (how many code units of a house number start at a
// position, and how its digits fall into groups) and the group check.
#include <array>
#include <cstddef>
#include <cstdint>

#include "address/core.h"
#include "core/unit_classes.h"

namespace {

constexpr int kMaxGroups = 5;
// Marks a number of five or more groups in every entry of the group array.
constexpr int16_t kTooManyGroups = -1;

constexpr char16_t kGroupSeparators[] = {
    u'-', u'.', u'/', u'\\', u'~', 0x4E4B /* 之 */, 0x306E /* の */, 0x30CE /* ノ */,
};
// Separators that read like a dash between two numbers.
constexpr char16_t kDashLikeSeparators[] = {u'-', u'.', u'~', 0x4E4B /* 之 */, 0x306E /* の */};

// Cards write the separators of a house number in many shapes: fullwidth
// forms next to fullwidth digits (１－２), typographic dashes (12–14), the
// katakana prolonged sound mark that Japanese typing often gives for a dash
// (1ー9ー1).  Each counts as the ASCII separator it stands for, so that a
// number keeps one separator kind whichever shapes it is written with.
struct SeparatorStandIn {
  char16_t unit;
  char16_t ascii;
};
constexpr SeparatorStandIn kSeparatorStandIns[] = {
    {0xFF0D, u'-'} /* － */, {0x2010, u'-'} /* ‐ */, {0x2011, u'-'},  {0x2012, u'-'} /* ‒ */,
    {0x2013, u'-'} /* – */,  {0x2014, u'-'} /* — */, {0x2015, u'-'} /* ― */,
    {0x2212, u'-'} /* − */,  {0x30FC, u'-'} /* ー */, {0xFF70, u'-'} /* ｰ */,
    {0xFF0E, u'.'} /* ． */, {0xFF0F, u'/'} /* ／ */, {0xFF3C, u'\\'} /* ＼ */,
    {0xFF5E, u'~'} /* ～ */, {0x301C, u'~'} /* 〜 */,
};

// The blocks of 256 code units that hold a unit of a set: most units of a
// street (ideographs, Hangul, kana) lie in none and are turned away by one
// load instead of a walk of the set.
using UnitBlocks = std::array<bool, 256>;

template <std::size_t N>
constexpr UnitBlocks BlocksHolding(const char16_t (&set)[N]) {
  UnitBlocks blocks{};
  for (char16_t c : set) blocks[c >> 8] = true;
  return blocks;
}

constexpr UnitBlocks kStandInBlocks = [] {
  UnitBlocks blocks{};
  for (const SeparatorStandIn& s : kSeparatorStandIns) blocks[s.unit >> 8] = true;
  return blocks;
}();

// The separator a unit stands for inside a number; the unit itself when it
// stands for none.
char16_t AsNumberSeparator(char16_t c) {
  if (!kStandInBlocks[c >> 8]) return c;
  for (const SeparatorStandIn& s : kSeparatorStandIns) {
    if (c == s.unit) return s.ascii;
  }
  return c;
}

template <const auto& kSet>
bool OneOf(char16_t c) {
  static constexpr UnitBlocks kBlocks = BlocksHolding(kSet);
  if (!kBlocks[c >> 8]) return false;
  for (char16_t s : kSet) {
    if (c == s) return true;
  }
  return false;
}

bool IsDigitUnit(const char16_t* p) {
  return addr::IsArabicDigit(*p) || addr::IsChineseNumeral(*p);
}

// The groups of one number as they are met in scan order.
struct Groups {
  int16_t digits[kMaxGroups] = {};
  int closed = 0;

  // A group longer than the entry can hold is stored as the largest count.
  void Close(int count) {
    if (closed < kMaxGroups)
      digits[closed] = static_cast<int16_t>(count < INT16_MAX ? count : INT16_MAX);
    ++closed;
    if (closed == kMaxGroups) {
      for (int16_t& d : digits) d = kTooManyGroups;
    }
  }
};

}  // namespace

extern "C" {

int GetCtnNumLen(const char16_t* scan_start, const char16_t* scan_limit, std::uint8_t scan_mode,
                 int16_t* group_digits, const char16_t* extra_separators) {
  if (scan_start == nullptr || scan_limit == nullptr) return 0;
  const bool forward = (scan_mode & 1) != 0;
  const bool spaces_allowed = scan_mode < 2;
  const int step = forward ? 1 : -1;
  auto within_limit = [&](const char16_t* p) {
    return forward ? p <= scan_limit : p >= scan_limit;
  };

  Groups groups;
  const char16_t* cursor = scan_start;
  int count = 0;
  int current = 0;         // digits of the group being read
  char16_t separator = 0;  // the number's separator, 0 before the first
  int cut_back = 0;        // count before the last accepted separator
  bool expecting_digit = true;
  bool arabic_allowed = true;
  bool chinese_allowed = true;
  bool in_number = false;
  bool space_seen = false;

  while (within_limit(cursor)) {
    const char16_t c = *cursor;
    const bool arabic = arabic_allowed && addr::IsArabicDigit(c);
    if (arabic || (chinese_allowed && addr::IsChineseNumeral(c))) {
      // A digit after a space inside a number starts the next number.
      if (space_seen && in_number) break;
      in_number = true;
      space_seen = false;
      expecting_digit = false;
      // One kind of digit per number: the first kind met wins.
      (arabic ? chinese_allowed : arabic_allowed) = false;
      ++current;
    } else if (const char16_t sep = AsNumberSeparator(c);
               in_number && !expecting_digit &&
               (OneOf<kGroupSeparators>(sep) || IsExSegSym(&sep, extra_separators))) {
      if (separator == 0) separator = sep;
      if (sep != separator && groups.closed >= 1) {
        // A second, different separator ends the number.  A dash-like one
        // after a slash-like separator, or any in a backward scan, also
        // drops the group read since the last accepted separator.
        if (OneOf<kDashLikeSeparators>(sep) &&
            (!OneOf<kDashLikeSeparators>(separator) || !forward)) {
          count = cut_back;
          current = 0;
        }
        break;
      }
      in_number = false;
      space_seen = false;
      expecting_digit = true;
      groups.Close(current);
      current = 0;
      cut_back = count;
    } else {
      // Only single spaces, and only in the modes that allow them, go on.
      if (!spaces_allowed || space_seen || c != u' ') break;
      space_seen = true;
    }
    cursor += step;
    ++count;
  }

  // A scan that ended on a separator or a space gives those units back.
  if (expecting_digit) {
    while (count > 0 && !IsDigitUnit(scan_start + step * (count - 1))) --count;
  }
  if (current > 0 && groups.closed < kMaxGroups) groups.Close(current);

  const int found = groups.closed;
  if (group_digits != nullptr && groups.digits[0] >= 1 && found >= 1 && found < kMaxGroups) {
    for (int k = 0; k < kMaxGroups; ++k) group_digits[k] = 0;
    for (int k = 0; k < found; ++k) {
      // A backward scan meets the rightmost group first.
      group_digits[k] = groups.digits[forward ? k : found - 1 - k];
    }
  }
  return count;
}

bool IsValidNumber(const int16_t* group_digits, int min_groups, int max_groups, int max_total) {
  if (group_digits == nullptr) return false;
  int walked = 0;
  int total = 0;
  bool oversized = false;
  for (; walked < kMaxGroups; ++walked) {
    const int16_t d = group_digits[walked];
    if (d <= 0) break;
    if (d > 4) {
      oversized = true;
      break;
    }
    total += d;
  }
  const int group_count = oversized ? 0 : walked;
  return group_count >= min_groups && group_count <= max_groups && total <= max_total;
}

}  // extern "C"
