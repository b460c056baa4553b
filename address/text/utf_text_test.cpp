// The one-pass conversions against utf8cpp's, over strings that put every
// kind of unit at every offset of the eight- and sixteen-unit blocks.
#include "utf_text.h"

#include <gtest/gtest.h>
#include <utf8cpp/utf8.h>

#include <iterator>
#include <random>

namespace addrnorm {
namespace {

// The unit-at-a-time writing the fast paths must match.
std::string ReferenceUtf8(std::u16string_view in) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    utf8::unchecked::append(c, std::back_inserter(out));
  }
  return out;
}

// Mostly ASCII with the escaped characters and some of every other kind;
// or, `wide`, mostly units of three UTF-8 bytes (the runs that Korean,
// Japanese and Chinese text make) with the others between them.
std::u16string RandomUnits(std::mt19937& rng, size_t n, bool wide = false) {
  static constexpr char16_t kUnits[] = {u'a', u'Z', u'0', u' ', u'\t', u'\n', u'\r', u'\\', u'"',
                                        0x01,  0x1F,  0x7F,  0x80,  0xE9,  0x7FF, 0x800, 0xAC00,
                                        0xD83D, 0xDE00, 0xFFFD, 0xFFFF};
  static constexpr char16_t kWide[] = {0x800,  0xFFF,  0x1000, 0x4E00, 0x9FA5, 0xAC00,
                                       0xD7A3, 0xD7FF, 0xE000, 0xFF11, 0xFFFD, 0xFFFF};
  std::uniform_int_distribution<size_t> ascii(0, 9), pick(0, std::size(kUnits) - 1),
      pick_wide(0, std::size(kWide) - 1);
  std::u16string s;
  for (size_t i = 0; i < n; ++i) {
    const size_t kind = ascii(rng);
    if (wide) {
      s.push_back(kind < 8 ? kWide[pick_wide(rng)] : kUnits[pick(rng)]);
    } else {
      s.push_back(kind < 7 ? static_cast<char16_t>(u'a' + ascii(rng)) : kUnits[pick(rng)]);
    }
  }
  return s;
}

TEST(UtfText, EscapedWritingMatchesTheUnitAtATimeWriting) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 3000; ++round) {
    const std::u16string s = RandomUnits(rng, round % 70, round % 2 == 1);
    const std::string utf8 = ReferenceUtf8(s);
    std::string tsv_expected, json_expected;
    AppendTsvText(utf8, tsv_expected);
    AppendJsonEscaped(utf8, json_expected);
    json_expected = json_expected.substr(1, json_expected.size() - 2);  // without the quotes

    std::string plain = "<", tsv = "<", json = "<";
    AppendUtf8(s, plain);
    AppendUtf8TsvEscaped(s, tsv);
    AppendUtf8JsonEscaped(s, json);
    ASSERT_EQ(plain, "<" + utf8) << round;
    ASSERT_EQ(tsv, "<" + tsv_expected) << round;
    ASSERT_EQ(json, "<" + json_expected) << round;
  }
}

TEST(UtfText, OnePassDecodingMatchesUtf8cpp) {
  std::mt19937 rng(777);
  std::u16string out = u"left over from an earlier line";
  for (int round = 0; round < 3000; ++round) {
    const std::string utf8 = ReferenceUtf8(RandomUnits(rng, round % 70, round % 2 == 1));
    std::u16string expected;
    utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(expected));
    ASSERT_TRUE(Utf8ToUtf16(utf8, out)) << round;
    ASSERT_EQ(out, expected) << round;
  }
  struct Bad {
    const char* text;
  } bad[] = {{"\xff"}, {"abc\xc3"}, {"\xed\xa0\x80"}, {"\xc0\xaf"}, {"\xf4\x90\x80\x80"},
             {"0123456789abcdef\x80"}};
  for (const Bad& b : bad) EXPECT_FALSE(Utf8ToUtf16(b.text, out)) << b.text;
}

}  // namespace
}  // namespace addrnorm
