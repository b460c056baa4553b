/*
 * Checks IsNumberEng on hand-built segments, with a table of spellings inside and outside 1 to 30
 * and one token far longer than any numeral.
 */
#include "western/roman_numeral.h"

#include <gtest/gtest.h>

#include <string>

#include "western/segment_test_support.h"

namespace addr::western {
namespace {

TEST(IsNumberEng, AcceptsUpperCaseNumeralsOneToThirty) {
  struct Case {
    std::u16string text;
    bool expected;
  } cases[] = {
      {u"I", true},       {u"V", true},     {u"X", true},      {u"IV", true},
      {u"XIX", true},     {u"VIII", true},  {u"XXIII", true},  {u"XXVIII", true},
      {u"XXX", true},     {u"XXXI", false}, {u"XL", false},    {u"L", false},
      {u"ii", false},     {u"Iv", false},   {u"IIII", false},  {u"VV", false},
      {u"XXVIIII", false},  // 7 units
      {u"XXVIIIII", false},  // 8 units: no comparison at all
      {u"\uFF29", false},   // fullwidth I
  };
  for (const auto& c : cases) {
    // The numeral stands inside a street, between other text.
    const test::HandSegment seg(u"piano " + c.text + u" x", kIT,
                                {{u"piano", WT_WORD}, {c.text, WT_WORD}});
    // Token 0 is "piano", so index 1 passes only if the numeral is read from its token's start and
    // length.
    EXPECT_EQ(IsNumberEng(seg, 1), c.expected)
        << std::string(c.text.begin(), c.text.end());
  }
}

// The 5000 units must fail the length check, which comes before the copy into the 8-unit buffer.
TEST(IsNumberEng, LongTokensAreNotCopied) {
  const test::HandSegment seg(std::u16string(5000, u'X'), kIT, std::vector<WordType>{WT_WORD});
  EXPECT_FALSE(IsNumberEng(seg, 0));
}

}  // namespace
}  // namespace addr::western
