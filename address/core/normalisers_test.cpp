#include <gtest/gtest.h>

#include <ios>
#include <string>

#include "address/core.h"

namespace {

struct WordCase {
  std::u16string in, out;
};

std::u16string Apply(void (*normalise)(char16_t*), std::u16string word) {
  normalise(word.data());
  return word;
}

TEST(LowerWord, LowersLatinLatin1AndCyrillicCapitalsOnly) {
  const WordCase cases[] = {
      {u"\u00C0B\u00D7", u"\u00E0b\u00F7"},  // À B × -> à b ÷
      {u"AZaz09", u"azaz09"},
      {u"\u00DE\u00DF", u"\u00FE\u00DF"},  // Þ folds, ß stays
      {u"\u0400\u040F\u0410\u042F", u"\u0450\u045F\u0430\u044F"},
      {u"\u0391\u0100\uFF21", u"\u0391\u0100\uFF21"},  // Greek, Latin Ext-A, fullwidth stay
      {u"@[`{", u"@[`{"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Apply(LowerWord, c.in), c.out);
  }
}

TEST(EupToEngWord, FoldsAccentsToBaseLetters) {
  const WordCase cases[] = {
      {u"\u00C6r\u00F8", u"\u00C6r\u00F8"},  // Æ r ø unchanged
      {u"\u0141\u00F3d\u017A", u"lodz"},     // Ł ó d ź -> l o d z
      {u"\u00C0\u00C5\u00C7\u00C8\u00CF\u00D1\u00D2\u00D6\u00D9\u00DC\u00DD\u00DE",
       u"AACEINOOUUYP"},
      {u"\u00DF\u00E0\u00E5\u00E7\u00E8\u00EF\u00F1\u00F2\u00F6\u00F9\u00FC\u00FD\u00FE\u00FF",
       u"baaceinoouuypy"},
      {u"\u0100\u0106\u010E\u0112\u011C\u0124\u0128\u0132\u0136\u0139\u0143\u014C\u0152\u0154",
       u"acdeghijklnoqr"},
      {u"\u015A\u0162\u0163\u0168\u0174\u0176\u0178\u0179\u017E", u"sstuwyyzz"},
      {u"\u0105\u010D\u0111\u011B\u0123\u0127\u0131\u0135\u0138\u0142\u014B\u0151\u0153\u0159",
       u"acdeghijklnoqr"},
      {u"\u00D0\u00D7\u00D8\u00E6\u00F0\u00F7\u00F8\u017F\u00BF",
       u"\u00D0\u00D7\u00D8\u00E6\u00F0\u00F7\u00F8\u017F\u00BF"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Apply(EupToEngWord, c.in), c.out);
  }
}

// Every code unit on its own: the capitals of the four ranges move down,
// everything else stays; accent folding touches nothing outside U+00C0-U+017E.
TEST(LowerWord, EveryUnitAlone) {
  for (unsigned c = 1; c <= 0xFFFF; ++c) {
    char16_t word[] = {static_cast<char16_t>(c), 0};
    LowerWord(word);
    unsigned want = c;
    if ((c >= 0x41 && c <= 0x5A) || (c >= 0xC0 && c <= 0xDE) || (c >= 0x410 && c <= 0x42F)) {
      want = c + 0x20;
    } else if (c >= 0x400 && c <= 0x40F) {
      want = c + 0x50;
    }
    ASSERT_EQ(word[0], want) << std::hex << c;
    char16_t folded[] = {static_cast<char16_t>(c), 0};
    EupToEngWord(folded);
    if (c < 0xC0 || c > 0x17E) {
      ASSERT_EQ(folded[0], c) << std::hex << c;
    }
  }
}

}  // namespace
