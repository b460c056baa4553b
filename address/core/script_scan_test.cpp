#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <iterator>
#include <string>

#include "address/core.h"
#include "testing/guarded_text.h"

namespace {

struct FlagCase {
  const char16_t* first;
  const char16_t* second;
  const char16_t* third;
  bool only_ascii;
  bool chinese, kana, hangul, latin_extended, cyrillic, greek;
};

TEST(IsOnlyEngNum, SetsTheFlagsOfEveryNonAsciiUnit) {
  const FlagCase cases[] = {
      {nullptr, nullptr, nullptr, true, false, false, false, false, false, false},
      {u"", u"abc 12", nullptr, true, false, false, false, false, false, false},
      {u"\uFF11", nullptr, nullptr, false, false, false, false, false, false, false},
      {u"\u4E00", u"\u9FA5", nullptr, false, true, false, false, false, false, false},
      {u"\u9FA6\u4DFF", nullptr, nullptr, false, false, false, false, false, false, false},
      {nullptr, u"\u3041", u"\u30FE", false, false, true, false, false, false, false},
      {u"\u3040\u30FF", nullptr, nullptr, false, false, false, false, false, false, false},
      {nullptr, nullptr, u"\uAC00\uD7A3", false, false, false, true, false, false, false},
      {u"\u00C0\u017F", nullptr, nullptr, false, false, false, false, true, false, false},
      {u"\u00BF\u0180", nullptr, nullptr, false, false, false, false, false, false, false},
      {u"\u0400\u04FF", nullptr, nullptr, false, false, false, false, false, true, false},
      {u"\u0380\u03FF", nullptr, nullptr, false, false, false, false, false, false, true},
      {u"a\u00E9", u"\u0416", u"\u03A9\uAC00", false, false, false, true, true, true, true},
  };
  for (const auto& c : cases) {
    bool f[6] = {};
    EXPECT_EQ(IsOnlyEngNum(c.first, c.second, c.third, f[0], f[1], f[2], f[3], f[4], f[5]),
              c.only_ascii);
    const bool want[6] = {c.chinese, c.kana, c.hangul, c.latin_extended, c.cyrillic, c.greek};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f[k], want[k]) << "flag " << k;
  }
}

// Every code unit on its own sets exactly the flags of the ranges it lies in.
TEST(IsOnlyEngNum, EveryUnitSetsExactlyItsScripts) {
  auto in = [](unsigned c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
  // Among ASCII letters, at the start, in the middle and at the end of a
  // block of eight units, and in a string that does not start on a block.
  alignas(16) char16_t buffer[24];
  for (unsigned c = 1; c <= 0xFFFF; ++c) {
    for (int at : {0, 3, 7, 8 + 5, 17}) {
      std::fill(std::begin(buffer), std::end(buffer), u'a');
      buffer[at] = static_cast<char16_t>(c);
      buffer[20] = 0;
      const char16_t* text = at == 17 ? buffer + 17 : buffer;
      bool f[6] = {};
      const bool ascii = IsOnlyEngNum(text, nullptr, nullptr, f[0], f[1], f[2], f[3], f[4], f[5]);
      const bool want[6] = {in(c, 0x4E00, 0x9FA5), in(c, 0x3041, 0x30FE), in(c, 0xAC00, 0xD7A3),
                            in(c, 0x00C0, 0x017F), in(c, 0x0400, 0x04FF), in(c, 0x0380, 0x03FF)};
      ASSERT_EQ(ascii, c < 0x80) << std::hex << c << " at " << at;
      for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(f[k], want[k]) << std::hex << c << " at " << at << " flag " << k;
      }
    }
  }
}

// The scan reads the street a block of units at a time: a non-ASCII unit
// counts wherever it stands before the terminator, for every alignment of the
// string, and never when it stands after the terminator or before the string
// in the same block.
TEST(IsOnlyEngNum, OnlyUnitsBeforeTheTerminatorCountAtEveryAlignment) {
  alignas(16) char16_t buffer[64];
  for (int offset = 0; offset < 8; ++offset) {
    for (int length = 0; length <= 40; ++length) {
      for (int at = -1; at <= length + 8; ++at) {
        if (at == length) continue;  // the terminator's place
        std::fill(std::begin(buffer), std::end(buffer), u'a');
        // Before the string: terminators and wide units that must not count.
        for (int i = 0; i < offset; ++i) buffer[i] = i % 2 == 0 ? u'\u0416' : u'\0';
        char16_t* text = buffer + offset;
        text[length] = 0;
        if (at >= 0) text[at] = u'\u0416';
        bool f[6] = {};
        const bool ascii = IsOnlyEngNum(text, nullptr, nullptr, f[0], f[1], f[2], f[3], f[4], f[5]);
        const bool inside = at >= 0 && at < length;
        ASSERT_EQ(ascii, !inside) << offset << " " << length << " " << at;
        ASSERT_EQ(f[4], inside) << offset << " " << length << " " << at;
      }
    }
  }
}

// A street that ends at the end of a page is scanned without reading the
// next page (the test faults if it is read).
TEST(IsOnlyEngNum, StopsAtTheEndOfTheLastPage) {
  addr::test_support::GuardedText guarded;
  for (int length = 0; length <= 40; ++length) {
    for (int at = -1; at < length; ++at) {
      std::u16string text(static_cast<std::size_t>(length), u'a');
      if (at >= 0) text[static_cast<std::size_t>(at)] = u'\uAC00';
      bool f[6] = {};
      const bool ascii =
          IsOnlyEngNum(guarded.Place(text), nullptr, nullptr, f[0], f[1], f[2], f[3], f[4], f[5]);
      ASSERT_EQ(ascii, at < 0) << length << " " << at;
      ASSERT_EQ(f[2], at >= 0) << length << " " << at;
    }
  }
}

TEST(IsOnlyEngNum, NeverClearsAFlag) {
  bool f[6] = {true, true, true, true, true, true};
  EXPECT_TRUE(IsOnlyEngNum(u"abc", nullptr, nullptr, f[0], f[1], f[2], f[3], f[4], f[5]));
  for (bool flag : f) EXPECT_TRUE(flag);
}

}  // namespace
