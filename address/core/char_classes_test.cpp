/*
 * Checks the character classes, the run lengths and the span test against tables of single units
 * and short texts. The predicates take a pointer to one unit and look at that unit only, so the
 * tests pass the address of a local or a table field, with no terminator behind it. The run
 * lengths need a terminated string, and the span test takes two inclusive ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "address/core.h"

namespace {

using Predicate = bool (*)(const char16_t*);

// A class made of several ranges has one entry for each, so IsEnglish appears four times. The
// units next to a range must lie outside the whole class, not just outside that range.
struct Range {
  const char* name;
  Predicate is;
  char16_t lo, hi;  // an inclusive range of the class
};

// Every range of every class, checked at both ends and just outside.
const Range kRanges[] = {
    {"IsNum_addr", IsNum_addr, 0x0030, 0x0039}, {"IsNum_addr", IsNum_addr, 0xFF10, 0xFF19},
    {"IsEnglish", IsEnglish, 0x0041, 0x005A},   {"IsEnglish", IsEnglish, 0x0061, 0x007A},
    {"IsEnglish", IsEnglish, 0xFF21, 0xFF3A},   {"IsEnglish", IsEnglish, 0xFF41, 0xFF5A},
    {"IsEurope", IsEurope, 0x00C0, 0x017E},     {"IsRussian", IsRussian, 0x0400, 0x04FF},
    {"IsGreek", IsGreek, 0x0380, 0x03FF},
};

TEST(CharClasses, RangeEndsAreInsideAndNeighboursOutside) {
  for (const auto& r : kRanges) {
    // The predicates need addresses, hence the named copies. No range starts at 0 or ends at
    // 0xFFFF, so neither neighbour wraps. A neighbour may belong to another class: 0x0400 follows
    // the Greek range and is Russian.
    const char16_t lo = r.lo, hi = r.hi, below = r.lo - 1, above = r.hi + 1;
    EXPECT_TRUE(r.is(&lo)) << r.name << " " << std::hex << int(lo);
    EXPECT_TRUE(r.is(&hi)) << r.name << " " << std::hex << int(hi);
    EXPECT_FALSE(r.is(&below)) << r.name << " " << std::hex << int(below);
    EXPECT_FALSE(r.is(&above)) << r.name << " " << std::hex << int(above);
  }
}

TEST(CharClasses, SingleUnits) {
  struct Case {
    Predicate is;
    char16_t unit;
    bool result;
  } cases[] = {
      {IsEurope, 0x00D7, true},   // multiplication sign
      {IsEurope, 0x00F7, true},   // division sign
      {IsEurope, 0x017F, false},  // long s
      {IsEnglish, 0x00E9, false}, {IsNum_addr, 0xFF1A, false}, {IsNum_addr, 0x0000, false},
      {IsEnglish, 0xD83D, false},  // a high surrogate belongs to no class
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.is(&c.unit), c.result) << std::hex << int(c.unit);
  }
}

TEST(IsChiNum, ExactlyTwelveUnits) {
  const std::u16string numerals =
      u"\u3007\u25CB\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341";
  int members = 0;
  // The counter is wider than a code unit, since a char16_t would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const char16_t unit = static_cast<char16_t>(c);
    const bool listed = numerals.find(unit) != std::u16string::npos;
    EXPECT_EQ(IsChiNum(&unit), listed) << std::hex << int(c);
    members += IsChiNum(&unit) ? 1 : 0;
  }
  // Guards the list itself: a numeral written twice in it would still pass the loop, but the count
  // would fall short of twelve.
  EXPECT_EQ(members, 12);
}

TEST(IsExSegSym, MatchesAnyUnitOfTheSet) {
  // The terminator of the set is not a member, so a zero unit matches nothing.
  struct Case {
    char16_t unit;
    const char16_t* set;
    bool result;
  } cases[] = {
      {u'#', u"#,", true}, {u',', u"#,", true},    {u'-', u"#,", false},
      {u'#', u"", false},  {u'#', nullptr, false}, {0, u"#", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsExSegSym(&c.unit, c.set), c.result) << int(c.unit);
  }
}

TEST(RunLengths, CountUntilFirstUnitOutsideTheClass) {
  // The Latin run accepts both IsEnglish and IsEurope units: the sharp s counts in the first text,
  // which gives 6 up to the space, and U+017F ends the second after 3.
  struct Case {
    int (*measure)(const char16_t*);
    const char16_t* text;
    int length;
  } cases[] = {
      {GetCtnEngLen, u"Stra\u00DFe 5", 6},
      {GetCtnEngLen, u"\uFF21b\u017E\u017F", 3},
      {GetCtnEngLen, u"12ab", 0},
      {GetCtnEngLen, u"", 0},
      {GetCtnEngLen, nullptr, 0},
      {GetCtnRusLen, u"\u0443\u043B\u0438\u0446\u0430 5", 5},
      {GetCtnRusLen, u"abc", 0},
      {GetCtnRusLen, nullptr, 0},
      {GetCtnGrcLen, u"\u03BF\u03B4\u03CC\u03C2.", 4},
      {GetCtnGrcLen, u"\u0443", 0},
      {GetCtnGrcLen, nullptr, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.measure(c.text), c.length);
  }
}

TEST(IsLastEngWord, TrueWhenNoLetterOrDigitInTheSpan) {
  // Positions: a 0, b 1, comma 2, space 3, dash 4, fullwidth five 5, space 6, accented e 7. Both
  // ends are examined, so 2 to 4 is clear and 2 to 5 is not; 5 to 4 is empty and true.
  const char16_t text[] = u"ab, -\uFF15 \u00E9";
  struct Case {
    int from, to;
    bool result;
  } cases[] = {
      {2, 4, true},   // ", -"
      {2, 5, false},  // reaches the fullwidth digit
      {0, 0, false},  // a letter
      {6, 7, true},   // an accented letter is not English
      {5, 4, true},   // from after to
      {3, 3, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLastEngWord(text + c.from, text + c.to), c.result) << c.from << ".." << c.to;
  }
}

}  // namespace
