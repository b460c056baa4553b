// The format decision: country by recognizer language, format by country and
// the decision from code, name and languages.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "address/countries.h"

namespace {

TEST(GetCtryCodeByBCRLang, MapsEveryRecognizerLanguage) {
  const int expected[64] = {
      90,  84,  83,  64,  150, 156, 164, 153,  // 0-7
      175, 160, 176, 181, 174, 125, 180, 85,   // 8-15
      87,  151, 154, 177, 158, 67,  57,  149,  // 16-23
      183, 184, 111, 159, 116, 178, 99,  92,   // 24-31
      140, 101, 177, 157, 36,  141, 112, 113,  // 32-39
      153, 146, 145, 152, 155, 106, 115, 105,  // 40-47
      163, 79,  105, 168, 166, 172, 96,  105,  // 48-55
      105, 179, 182, 149, 105, 180, 105, 82,   // 56-63
  };
  for (int language = 0; language < 64; ++language) {
    int country = -7;
    EXPECT_TRUE(GetCtryCodeByBCRLang(language, country)) << language;
    EXPECT_EQ(country, expected[language]) << language;
  }
  for (int language : {-1, 64, 1000, INT_MIN, INT_MAX}) {
    int country = 7;
    EXPECT_FALSE(GetCtryCodeByBCRLang(language, country)) << language;
    EXPECT_EQ(country, -1) << language;
  }
}

int FormatOf(int country, bool english) {
  int format = 0;
  bool languages[64] = {};
  const bool found = GetFormatIDByCtryCode(static_cast<short>(country), format, languages,
                                           english);
  EXPECT_EQ(found, format > 0) << country;
  return format;
}

TEST(GetFormatIDByCtryCode, GivesEachCountryItsFormat) {
  struct Case {
    int country;
    int plain;    // English flag false
    int english;  // English flag true
  } cases[] = {
      {83, 1, 2},   {84, 1, 2},   {64, 2, 2},   {92, 2, 2},   {157, 2, 2},  {186, 2, 2},
      {57, 3, 3},   {67, 3, 3},   {96, 3, 3},   {125, 3, 3},  {140, 3, 3},  {150, 3, 3},
      {185, 3, 3},  {85, 4, 2},   {86, 5, 2},   {87, 5, 2},   {90, 5, 2},   {98, 6, 6},
      {105, 7, 7},  {62, 8, 8},   {180, 9, 2},  {160, 10, 10},
      // No format of their own.
      {0, -1, -1},  {89, -1, -1}, {139, -1, -1}, {186 + 1, -1, -1}, {199, -1, -1},
      {-1, -1, -1}, {200, -1, -1}, {-32768, -1, -1}, {32767, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatOf(c.country, false), c.plain) << c.country;
    EXPECT_EQ(FormatOf(c.country, true), c.english) << c.country;
  }
}

TEST(GetFormatIDByCtryCode, GivesFormatThreeToAllOfEuropeButThree) {
  for (int country = 140; country <= 185; ++country) {
    const int expected = country == 157 ? 2 : country == 160 ? 10 : country == 180 ? 9 : 3;
    EXPECT_EQ(FormatOf(country, false), expected) << country;
  }
}

struct DecideCase {
  const char16_t* code;  // copied into a writable three-unit buffer
  const char16_t* name;
  int language;
  int second_language;
  bool english;
  int format;
  const char16_t* code_after;
};

TEST(DecideFormatID, DecidesByCodeThenNameThenLanguages) {
  const DecideCase cases[] = {
      {u"JP", nullptr, -1, -1, false, 4, u"JP"},
      {u"JP", nullptr, -1, -1, true, 2, u"JP"},
      {u"RU", nullptr, -1, -1, false, 9, u"RU"},
      {u"DE", nullptr, 15, -1, false, 3, u"DE"},
      {u"BI", nullptr, -1, -1, false, 2, u"BI"},
      {u"", u"Japan", -1, -1, false, 4, u"JP"},
      {u"", u"Deutschland", -1, -1, false, 3, u"DE"},
      {u"", u"Atlantis", 15, -1, false, 2, u""},
      {u"", nullptr, 16, -1, false, 5, u""},
      {u"", nullptr, -1, 15, false, 4, u""},
      {u"", nullptr, 64, 0, false, 5, u""},
      {u"", nullptr, -1, -1, false, 2, u""},
      {u"XX", u"Canada", -1, -1, false, 8, u"XX"},
      // A name found only through case folding still decides.
      {u"", u"JAPAN", -1, -1, false, 4, u"JP"},
      {u"", u"Japan", -1, -1, true, 2, u"JP"},
      {u"", u"United Kingdom", -1, -1, false, 2, u"UK"},
      {u"", u"", 15, -1, false, 4, u""},
      {u"gb", u"", -1, 16, false, 5, u"gb"},
      // A country without a format of its own gets 2, also from a language.
      {u"", nullptr, 32, -1, false, 3, u""},
      {u"", nullptr, 36, -1, false, 2, u""},
      {u"", nullptr, -1, 36, false, 2, u""},
      {u"", nullptr, -1, 99, false, 2, u""},
  };
  for (const auto& c : cases) {
    char16_t code[3] = {};
    std::char_traits<char16_t>::copy(code, c.code, std::char_traits<char16_t>::length(c.code));
    EXPECT_EQ(DecideFormatID(code, c.name, c.language, c.second_language, c.english), c.format)
        << std::string(c.code, c.code + std::char_traits<char16_t>::length(c.code)) << " "
        << c.language << " " << c.second_language;
    EXPECT_EQ(std::u16string(code), c.code_after);
  }
}

TEST(DecideFormatID, AcceptsANullCodeBuffer) {
  EXPECT_EQ(DecideFormatID(nullptr, u"Japan", -1, -1, false), 4);
  EXPECT_EQ(DecideFormatID(nullptr, nullptr, 12, -1, false), 3);
  EXPECT_EQ(DecideFormatID(nullptr, nullptr, -1, -1, false), 2);
}

}  // namespace
