#include <gtest/gtest.h>

#include <string>

#include "western/keyword_searches.h"

namespace addr {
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
    const std::u16string street = u"piano " + c.text + u" x";
    const Word_Info words[] = {{0, 5, WT_WORD}, {6, static_cast<int>(c.text.size()), WT_WORD}};
    EXPECT_EQ(IsNumberEng(street.c_str(), words, 1), c.expected)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(IsNumberEng, LongTokensAreNotCopied) {
  const std::u16string street(5000, u'X');
  const Word_Info words[] = {{0, 5000, WT_WORD}};
  EXPECT_FALSE(IsNumberEng(street.c_str(), words, 0));
}

}  // namespace
}  // namespace addr
