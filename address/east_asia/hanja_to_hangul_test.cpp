/*
 * Checks the Hanja reading table and the in-place conversion built on it. The H2H tests read the
 * table through H2HIndex, covering sample readings, the entries that are zero and the edges of
 * both ranges. The HanjeToHangul tests pass whole lines through Converted and compare the text
 * that comes back.
 */
#include <gtest/gtest.h>

#include <string>

#include "address/hanja.h"
#include "east_asia/h2h_table.h"

namespace {

// Takes the text by value, so the conversion overwrites a private copy; units are replaced one for
// one and the length stays the same.
std::u16string Converted(std::u16string text) {
  HanjeToHangul(text.data());
  return text;
}

// The code points the table leaves without a reading.
bool HasNoReading(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x4DB6, 0x4DFF}, {0xFA0C, 0xFA0D}, {0xFA10, 0xFA10}, {0xFA12, 0xFA12},
      {0xFA15, 0xFA1E}, {0xFA20, 0xFA20}, {0xFA22, 0xFA22}, {0xFA25, 0xFA26},
      {0xFA2A, 0xFA2F},
  };
  for (const auto& r : kRanges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

bool IsSyllable(char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// Compatibility ideographs carry their own readings: U+91D1 reads 김 but its duplicate U+F90A reads
// 금, so the two must not be folded together before the lookup.
TEST(H2H, TellingReadings) {
  struct Case {
    char16_t hanja;
    char16_t reading;
  } cases[] = {
      {0x3400, u'구'}, {0x4DB5, u'지'}, {0x4E00, u'일'}, {u'韓', u'한'}, {u'國', u'국'},
      {u'洞', u'동'},  {u'里', u'리'},  {u'路', u'로'},  {u'街', u'가'}, {u'番', u'번'},
      {u'地', u'지'},  {u'號', u'호'},  {u'樓', u'루'},  {u'層', u'층'}, {0x91D1, u'김'},
      {0xF90A, u'금'}, {0x6A02, u'악'}, {0xF914, u'낙'}, {0x9FA5, u'유'}, {0xF900, u'개'},
      {0xFA0B, u'확'}, {0xFA0E, u'쌍'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << int(c.hanja));
    EXPECT_EQ(addr::H2H[addr::H2HIndex(c.hanja)], c.reading);
    EXPECT_EQ(Converted(std::u16string(1, c.hanja)), std::u16string(1, c.reading));
  }
}

TEST(H2H, ZeroExactlyForTheCodePointsWithoutReading) {
  int zeros = 0;
  // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the loop.
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const int index = addr::H2HIndex(char16_t(c));
    if (index < 0) continue;
    ASSERT_LT(index, addr::kH2HSize);
    if (HasNoReading(c)) {
      ++zeros;
      EXPECT_EQ(addr::H2H[index], 0) << std::hex << "U+" << int(c);
    } else {
      EXPECT_TRUE(IsSyllable(addr::H2H[index])) << std::hex << "U+" << int(c);
    }
  }
  // The sum of the ranges in HasNoReading: 74 + 2 + 1 + 1 + 10 + 1 + 1 + 2 + 6.
  EXPECT_EQ(zeros, 98);
}

// The second range continues where the first ends: 0xF900 - 0x8D5A = 27558, one past the index of
// U+9FA5.
TEST(H2H, IndexCoversExactlyTheTwoRanges) {
  struct Case {
    char16_t unit;
    int index;
  } cases[] = {
      {0x33FF, -1}, {0x3400, 0},     {0x9FA5, 27557}, {0x9FA6, -1},
      {0xF8FF, -1}, {0xF900, 27558}, {0xFA2F, 27861}, {0xFA30, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(addr::H2HIndex(c.unit), c.index) << int(c.unit);
}

TEST(HanjeToHangul, ConvertsEveryIdeographOfALine) {
  EXPECT_EQ(Converted(u"서울特別市 中區 明洞"), u"서울특별시 중구 명동");
  EXPECT_EQ(Converted(u"韓國, 123-4 番地"), u"한국, 123-4 번지");
}

TEST(HanjeToHangul, LeavesEverythingOutsideTheTableUnchanged) {
  // Neighbours of both ranges, Hangul, kana, ASCII, a surrogate pair, U+FFFF.
  const std::u16string unchanged[] = {
      u"\u33FF\u9FA6\uF8FF\uFA30",
      u"서울 강남구 テヘラン カタカナ",
      u"0123456789 ,.-#/ ABCxyz",
      u"\xD840\xDC00 \xDBFF\xDFFF \uFFFF",
  };
  for (const auto& text : unchanged) EXPECT_EQ(Converted(text), text);
}

// An ideograph without a reading is kept, so the rest of the line survives.
TEST(HanjeToHangul, KeepsIdeographsWithoutReadingAndGoesOn) {
  EXPECT_EQ(Converted(u"中\u4DC0區, 明洞"), u"중\u4DC0구, 명동");
  EXPECT_EQ(Converted(u"\uFA0C\uFA2F洞"), u"\uFA0C\uFA2F동");
}

TEST(HanjeToHangul, EmptyAndNullTextsAreAccepted) {
  EXPECT_EQ(Converted(u""), u"");
  HanjeToHangul(nullptr);
}

// Needs a raw buffer with text after the first 0, which must stay unconverted.
TEST(HanjeToHangul, StopsAtTheTerminator) {
  char16_t buffer[] = {u'中', 0, u'中', 0};
  HanjeToHangul(buffer);
  EXPECT_EQ(buffer[0], u'중');
  EXPECT_EQ(buffer[2], u'中');
}

}  // namespace
