/*
 * Covers the lookup of a country index by code, the engine's own string functions and its case
 * fold. The table and the lookup are checked against each other, because rules and tables
 * elsewhere are keyed by the index.
 */
#include "address/country_codes.h"

#include <gtest/gtest.h>

#include "address/core.h"

TEST(GetCountryCodeIndex, FindsExactUpperCaseCodesOnly) {
  struct Case {
    const char16_t* code;
    int index;
  } cases[] = {
      {u"BI", 0},  {u"WS", 199}, {u"KR", 87},  {u"UK", 157}, {u"US", 64}, {u"MO", 89},
      {u"GB", -1}, {u"us", -1},  {u"kr", -1},  {u"KOR", -1}, {u"K", -1},  {u"", -1},
      {nullptr, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetCountryCodeIndex(c.code), c.index);
  }
}

// The lookup returns the first entry holding a code, so a duplicate further down would come back
// with the smaller index and fail here.
TEST(CountryCode, HoldsTwoHundredDistinctCodes) {
  for (int i = 0; i < kCountryCount; ++i) {
    EXPECT_EQ(GetCountryCodeIndex(addr::CountryCode[i]), i) << i;
  }
}

TEST(EngineStrings, ComparisonIsExactAndShorterOrdersAfter) {
  EXPECT_EQ(wcscmpa(u"AB", u"AB"), 0);
  EXPECT_EQ(wcscmpa(u"AB", u"ABC"), 1);
  EXPECT_EQ(wcscmpa(u"ABC", u"AB"), -1);
  EXPECT_EQ(wcscmpa(u"B", u"A"), 1);
  EXPECT_EQ(wcscmpa(u"A", u"B"), -1);
  EXPECT_NE(wcsicmpa(u"KR", u"kr"), 0);
  EXPECT_EQ(wcsicmpa(u"", u""), 0);
}

TEST(EngineStrings, AppendAndLength) {
  char16_t buf[16] = u"ab";
  wcscata(buf, u"cd");
  EXPECT_EQ(wcslena(buf), 4);
  // Appending an empty string writes nothing at all; the terminator already in the buffer has to
  // remain.
  awcscata(buf, u"");
  EXPECT_EQ(wcslena(buf), 4);
  awcscata(buf, u"e");
  EXPECT_EQ(std::u16string(buf), u"abcde");
}

// Pairs sit at the range edges, where the parity of capitals changes: 0x136 is even and folds to
// 0x137, 0x138 stays, and 0x139 is odd and folds to 0x13A.
TEST(ToLower_add, FoldsOnlyTheListedRanges) {
  struct Case {
    char16_t in, out;
  } cases[] = {
      {u'A', u'a'},       {u'Z', u'z'},       {0xC0, 0xE0},       {0xD7, 0xF7},
      {0xDE, 0xFE},       {0xDF, 0xDF},       {0x100, 0x101},     {0x101, 0x101},
      {0x136, 0x137},     {0x138, 0x138},     {0x139, 0x13A},     {0x147, 0x148},
      {0x14A, 0x14B},     {0x176, 0x177},     {0x178, 0x178},     {0x179, 0x17A},
      {0x17D, 0x17E},     {0x391, 0x3B1},     {0x3A9, 0x3C9},     {0x400, 0x450},
      {0x41F, 0x43F},     {0x420, 0x420},     {0x42F, 0x42F},     {u'a', u'a'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToLower_add(c.in), c.out) << std::hex << int(c.in);
  }
}
