/*
 * Pins down how GetCtnNumLen measures a number built of digit groups and how IsValidNumber judges
 * the group sizes it reports. Table rows give a text, a mode and the expected length and groups;
 * the scan runs from a start unit to a limit unit that is itself included. Arrays are mostly
 * preset to sevens, so an array the call left alone differs from one it filled and padded with
 * zeros. Wide separators are measured twice, against their ASCII twins and against fixed lengths.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "address/core.h"

namespace {

using GroupArray = std::array<int16_t, 5>;
// What a caller passes in; a case that must leave the array alone expects it back.
constexpr GroupArray kUntouched = {7, 7, 7, 7, 7};

struct NumCase {
  const char* name;
  std::u16string text;
  // Bit 0 gives the direction: set scans up from the first unit, clear scans down from the last.
  // Bit 1 refuses spaces: "12-34 ab" measures 6 in mode 1 but 5 in mode 3.
  std::uint8_t mode;
  const char16_t* extra;
  int length;
  // Digits per group in reading order, for backward scans too: "12-345-6" read from its end still
  // gives 2, 3, 1.
  GroupArray groups;
};

// A forward scan from the first unit with the limit on the last unit, with
// and without a group array (the length is the same).
void ExpectForward(const NumCase& c) {
  GroupArray groups = kUntouched;
  const char16_t* s = c.text.c_str();
  // The text must not be empty, because size() - 1 would wrap round and put the limit outside the
  // string.
  EXPECT_EQ(GetCtnNumLen(s, s + c.text.size() - 1, c.mode, groups.data(), c.extra), c.length)
      << c.name;
  // Compares all five entries, so those after the last group must have been set to zero, not left
  // at 7.
  EXPECT_EQ(groups, c.groups) << c.name;
  EXPECT_EQ(GetCtnNumLen(s, s + c.text.size() - 1, c.mode, nullptr, c.extra), c.length) << c.name;
}

// The order of separators decides the length. In "1-2/3" the slash merely ends the number, leaving
// "1-2" with length 3. In "1/2-3" the dash also takes back the group after the slash, leaving "1"
// with length 1. A fifth group still adds to the length, but then the array stays untouched:
// "1-2-3-4-5" gives 9 and sevens.
TEST(GetCtnNumLen, ForwardTable) {
  const NumCase cases[] = {
      {"space after number counts", u"12-34 ab", 1, nullptr, 6, {2, 2, 0, 0, 0}},
      {"no spaces in mode 3", u"12-34 ab", 3, nullptr, 5, {2, 2, 0, 0, 0}},
      {"plain number", u"123", 1, nullptr, 3, {3, 0, 0, 0, 0}},
      {"space then next number", u"12 3", 1, nullptr, 3, {2, 0, 0, 0, 0}},
      {"space before separator", u"12 -3", 1, nullptr, 5, {2, 1, 0, 0, 0}},
      {"slash after dash keeps", u"1-2/3", 1, nullptr, 3, {1, 1, 0, 0, 0}},
      {"dash after slash cuts back", u"1/2-3", 1, nullptr, 1, {1, 0, 0, 0, 0}},
      {"dot after dash keeps", u"1-2.3", 1, nullptr, 3, {1, 1, 0, 0, 0}},
      {"four groups", u"1-2-3-4", 1, nullptr, 7, {1, 1, 1, 1, 0}},
      {"trailing separator dropped", u"1-2-3-4-", 1, nullptr, 7, {1, 1, 1, 1, 0}},
      {"five groups leave array", u"1-2-3-4-5", 1, nullptr, 9, kUntouched},
      {"separator at end", u"12-", 1, nullptr, 2, {2, 0, 0, 0, 0}},
      {"leading space counts", u" 12", 1, nullptr, 3, {2, 0, 0, 0, 0}},
      {"two leading spaces", u"  12", 1, nullptr, 0, kUntouched},
      {"comma is no separator", u"1,2", 1, nullptr, 1, {1, 0, 0, 0, 0}},
      {"no between", u"1\u306E2", 1, nullptr, 3, {1, 1, 0, 0, 0}},
      {"zhi between", u"1\u4E4B2", 1, nullptr, 3, {1, 1, 0, 0, 0}},
      {"katakana no between", u"1\u30CE2", 1, nullptr, 3, {1, 1, 0, 0, 0}},
      {"chinese numeral then word", u"\u4E09\u4E01\u76EE", 1, nullptr, 1, {1, 0, 0, 0, 0}},
      {"chinese numerals exclude arabic", u"\u4E00\u4E8C\u4E094", 1, nullptr, 3, {3, 0, 0, 0, 0}},
      {"arabic excludes chinese", u"4\u4E00\u4E8C", 1, nullptr, 1, {1, 0, 0, 0, 0}},
      {"fullwidth digits", u"\uFF11\uFF12-\uFF13", 1, nullptr, 4, {2, 1, 0, 0, 0}},
      {"extra separator", u"1#2", 1, u"#", 3, {1, 1, 0, 0, 0}},
      {"dash after extra separator", u"1#2-3", 1, u"#", 1, {1, 0, 0, 0, 0}},
      {"no digit at all", u"abc", 1, nullptr, 0, kUntouched},
      {"separator before any digit", u"-12", 1, nullptr, 0, kUntouched},
      {"single space only", u" ", 1, nullptr, 0, kUntouched},
      {"empty extra set", u"1#2", 1, u"", 1, {1, 0, 0, 0, 0}},
      {"many groups keep counting", u"1-2-3-4-5-6 x", 1, nullptr, 12, kUntouched},
      {"five digit group", u"12345", 1, nullptr, 5, {5, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) ExpectForward(c);
}

// Backward scans from the last unit with the limit on the first unit.
TEST(GetCtnNumLen, BackwardTable) {
  // Read from the right, the roles change: in "x1.2-3" the dot cuts the number back to "3", while
  // in "x1/2-3" the slash leaves "2-3" standing. A space can count on both sides, so "ab 12 "
  // gives 4: two digits and two spaces.
  const NumCase cases[] = {
      {"space before number counts", u"abc 12-3", 0, nullptr, 5, {2, 1, 0, 0, 0}},
      {"no spaces in mode 2", u"abc 12-3", 2, nullptr, 4, {2, 1, 0, 0, 0}},
      {"second dash-like cuts back", u"x1.2-3", 0, nullptr, 1, {1, 0, 0, 0, 0}},
      {"slash-like keeps in backward", u"x1/2-3", 0, nullptr, 3, {1, 1, 0, 0, 0}},
      {"groups in reading order", u"12-345-6", 0, nullptr, 8, {2, 3, 1, 0, 0}},
      {"leading separator dropped", u"-12", 0, nullptr, 2, {2, 0, 0, 0, 0}},
      {"trailing space before text", u"ab 12 ", 0, nullptr, 4, {2, 0, 0, 0, 0}},
      {"no digit", u"ab", 0, nullptr, 0, kUntouched},
  };
  for (const auto& c : cases) {
    GroupArray groups = kUntouched;
    const char16_t* s = c.text.c_str();
    // The start is the last unit and the limit the first, so the length counts units back from the
    // end of the text.
    EXPECT_EQ(GetCtnNumLen(s + c.text.size() - 1, s, c.mode, groups.data(), c.extra), c.length)
        << c.name;
    EXPECT_EQ(groups, c.groups) << c.name;
  }
}

// Fullwidth, typographic and katakana forms of the separators count as the
// ASCII separator they stand for: every text measures exactly as its ASCII
// twin, forward and backward, alone or mixed with the ASCII form.
TEST(GetCtnNumLen, SeparatorStandInsMeasureLikeTheirAsciiForm) {
  const struct {
    char16_t unit;
    char16_t ascii;
  } stand_ins[] = {
      {0xFF0D, u'-'}, {0x2010, u'-'}, {0x2011, u'-'}, {0x2012, u'-'}, {0x2013, u'-'},
      {0x2014, u'-'}, {0x2015, u'-'}, {0x2212, u'-'}, {0x30FC, u'-'}, {0xFF70, u'-'},
      {0xFF0E, u'.'}, {0xFF0F, u'/'}, {0xFF3C, u'\\'}, {0xFF5E, u'~'}, {0x301C, u'~'},
  };
  // '#' marks where the separator under test goes.
  const std::u16string templates[] = {
      u"1#2#3 x", u"12#345", u"1-2#3", u"1/2#3", u"1#2/3", u"1.2#3", u"x1#2-3",
      u"\uFF11#\uFF12#\uFF13", u"1#", u"#1", u"1 #2", u"1-2-3-4#5",
  };
  for (const auto& si : stand_ins) {
    for (const std::u16string& t : templates) {
      // Both copies get every '#' replaced, so none reaches the call. With U+FF0D, "1/2#3" is
      // compared with "1/2-3", which measures 1 in mode 1.
      std::u16string written = t, ascii = t;
      for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == u'#') {
          written[i] = si.unit;
          ascii[i] = si.ascii;
        }
      }
      const char16_t* w = written.c_str();
      const char16_t* a = ascii.c_str();
      // One index serves both texts, since each replacement swaps one unit for one unit.
      const std::size_t last = t.size() - 1;
      for (std::uint8_t mode : {0, 1, 2, 3}) {
        const bool forward = (mode & 1) != 0;
        // Equal presets let "1-2-3-4#5" match when neither call writes its array, while a write on
        // one side alone shows up as a difference.
        GroupArray got = kUntouched, want = kUntouched;
        const int n = forward ? GetCtnNumLen(w, w + last, mode, got.data(), nullptr)
                              : GetCtnNumLen(w + last, w, mode, got.data(), nullptr);
        const int expected = forward ? GetCtnNumLen(a, a + last, mode, want.data(), nullptr)
                                     : GetCtnNumLen(a + last, a, mode, want.data(), nullptr);
        // The casts print numbers; a uint8_t mode would otherwise go out as a character.
        EXPECT_EQ(n, expected) << std::hex << int(si.unit) << " mode " << int(mode);
        EXPECT_EQ(got, want) << std::hex << int(si.unit) << " mode " << int(mode);
      }
    }
  }
}

// States the lengths outright, because the comparison with ASCII twins would also pass if both
// forms were measured wrongly in the same way.
TEST(GetCtnNumLen, SeparatorStandInsOnCards) {
  const NumCase cases[] = {
      {"fullwidth hyphen", u"\uFF11\uFF0D\uFF12", 1, nullptr, 3, {1, 1, 0, 0, 0}},
      {"prolonged sound mark", u"1\u30FC9\u30FC1", 1, nullptr, 5, {1, 1, 1, 0, 0}},
      {"minus sign", u"1\u22129\u22121 x", 1, nullptr, 6, {1, 1, 1, 0, 0}},
      {"en dash range", u"12\u201314 rue", 1, nullptr, 6, {2, 2, 0, 0, 0}},
      {"mixed with ascii is one kind", u"1-2\uFF0D3", 1, nullptr, 5, {1, 1, 1, 0, 0}},
      {"fullwidth slash then hyphen", u"1\uFF0F2-3", 1, nullptr, 1, {1, 0, 0, 0, 0}},
      {"wave dash", u"1\u301C3", 1, nullptr, 3, {1, 1, 0, 0, 0}},
      {"middle dot is no separator", u"1\u30FB2", 1, nullptr, 1, {1, 0, 0, 0, 0}},
      {"figure dash", u"1\u20122", 1, nullptr, 3, {1, 1, 0, 0, 0}},
      {"stand-in before any digit", u"\uFF0D12", 1, nullptr, 0, kUntouched},
  };
  for (const auto& c : cases) ExpectForward(c);
}

TEST(GetCtnNumLen, NeverPassesTheLimit) {
  // The limit cuts the number short although more digits follow in memory.
  const char16_t text[] = u"12345";
  int16_t groups[5] = {};
  // The limit is included, so text + 1 admits two digits, '1' and '2'.
  EXPECT_EQ(GetCtnNumLen(text, text + 1, 1, groups, nullptr), 2);
  EXPECT_EQ(groups[0], 2);
  EXPECT_EQ(GetCtnNumLen(text + 4, text + 3, 0, groups, nullptr), 2);
  // A terminator inside the range is just a unit that ends the number.
  const char16_t with_nul[] = {u'1', 0, u'2', 0};
  EXPECT_EQ(GetCtnNumLen(with_nul, with_nul + 2, 1, nullptr, nullptr), 1);
  // A limit behind the start examines nothing.
  EXPECT_EQ(GetCtnNumLen(text + 2, text + 1, 1, nullptr, nullptr), 0);
  // Equal pointers normally span one unit, so null has to be caught before anything is read.
  EXPECT_EQ(GetCtnNumLen(nullptr, nullptr, 1, nullptr, nullptr), 0);
}

// 40000 digits exceed INT16_MAX, 32767. The group count must stop there, as a wrapped one would be
// 40000 - 65536 = -25536, while the returned length stays exact at 40003.
TEST(GetCtnNumLen, HugeGroupSaturatesItsDigitCount) {
  const std::u16string digits(40000, u'7');
  const std::u16string text = digits + u"-12";
  int16_t groups[5] = {};
  EXPECT_EQ(GetCtnNumLen(text.c_str(), text.c_str() + text.size() - 1, 1, groups, nullptr),
            static_cast<int>(text.size()));
  EXPECT_EQ(groups[0], INT16_MAX);
  EXPECT_EQ(groups[1], 2);
  EXPECT_FALSE(IsValidNumber(groups, 1, 4, 8));
}

TEST(IsValidNumber, Table) {
  struct Case {
    GroupArray groups;
    // min and max bound the number of groups, total the sum of their digits. A group also has its
    // own cap of four: {5} fails although total is 5.
    int min, max, total;
    bool valid;
  } cases[] = {
      {{2, 2, 0, 0, 0}, 2, 4, 8, true},
      {{1, 5, 0, 0, 0}, 1, 4, 8, false},  // a group of five digits
      {{-1, -1, -1, -1, -1}, 1, 1, 5, false},
      {{4, 0, 0, 0, 0}, 1, 1, 4, true},
      {{4, 1, 0, 0, 0}, 1, 1, 4, false},
      {{5, 0, 0, 0, 0}, 1, 1, 5, false},
      {{4, 4, 1, 0, 0}, 2, 4, 8, false},  // nine digits in all
      {{2, 2, 2, 2, 0}, 2, 4, 8, true},
      {{1, 1, 1, 1, 1}, 2, 4, 8, false},  // five groups
      {{0, 3, 0, 0, 0}, 1, 1, 4, false},
      {{3, 0, 2, 0, 0}, 1, 1, 4, true},  // the walk stops at the first empty entry
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidNumber(c.groups.data(), c.min, c.max, c.total), c.valid)
        << c.groups[0] << "," << c.groups[1] << "," << c.groups[2];
  }
}

}  // namespace
