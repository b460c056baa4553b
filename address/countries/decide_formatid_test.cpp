// The format decision: country by recognizer language, format by country and
// the decision from code, name and languages.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "address/countries.h"
#include "address/country_codes.h"

namespace {

using namespace addr;

// Pins the address-format decision from its parts to the whole. The language-to-country mapping
// and the country-to-format rules are tested alone first, the latter through FormatOf, which also
// checks that the returned bool agrees with the format. The last tests run DecideFormatID, where
// code, written name, first and second language are consulted in that order. They compare the
// chosen format and, where a buffer is passed, what is left in it.
TEST(GetCtryCodeByBCRLang, MapsEveryRecognizerLanguage) {
  // Written out again because the mapping's own table has internal linkage; a changed entry must
  // be changed here too.
  const int expected[64] = {
      kTW, kHK, kCN, kUS, kDE, kFR, kIT, kES,  // 0-7
      kNO, kHU, kPL, kSE, kNL, kTR, kRU, kJP,  // 8-15
      kKR, kDK, kFI, kPT, kGR, kBR, kMX, kCZ,  // 16-23
      kSK, kUA, kAE, kHR, kIL, kRO, kTH, kID,  // 24-31
      kAD, kVN, kPT, kUK, kZA, kAL, kAM, kAZ,  // 32-39
      kES, kBY, kBG, kEE, kFO, kIR, kGE, kIN,  // 40-47
      kIS, kKZ, kIN, kLV, kLT, kMK, kMY, kIN,  // 48-55
      kIN, kRS, kSI, kCZ, kIN, kRU, kIN, kUZ,  // 56-63
  };
  for (int language = 0; language < 64; ++language) {
    // No table entry is -7, so a call that left the output alone would fail.
    int country = -7;
    EXPECT_TRUE(GetCtryCodeByBCRLang(language, country)) << language;
    EXPECT_EQ(country, expected[language]) << language;
  }
  // Just outside 0-63 on both sides, then the extremes of int: the output must be overwritten with
  // -1, not keep the 7.
  for (int language : {-1, 64, 1000, INT_MIN, INT_MAX}) {
    int country = 7;
    EXPECT_FALSE(GetCtryCodeByBCRLang(language, country)) << language;
    EXPECT_EQ(country, -1) << language;
  }
}

// Returns -1 for a country without a format. The starting 0 is neither that nor a format, so an
// unwritten output shows up.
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
      {kCN, 1, 2},  {kHK, 1, 2},  {kUS, 2, 2},  {kID, 2, 2},  {kUK, 2, 2},  {kAU, 2, 2},
      {kMX, 3, 3},  {kBR, 3, 3},  {kMY, 3, 3},  {kTR, 3, 3},  {kAD, 3, 3},  {kDE, 3, 3},
      {IndexOf(u"VA"), 3, 3},     {kJP, 4, 2},  {kKP, 5, 2},  {kKR, 5, 2},  {kTW, 5, 2},
      {kSG, 6, 6},  {kIN, 7, 7},  {kCA, 8, 8},  {kRU, 9, 2},  {kHU, 10, 10},
      // No format of their own.
      {0, -1, -1},  {IndexOf(u"MO"), -1, -1}, {IndexOf(u"VC"), -1, -1}, {kAU + 1, -1, -1},
      {kCountryCount - 1, -1, -1}, {-1, -1, -1}, {kCountryCount, -1, -1}, {-32768, -1, -1},
      {32767, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatOf(c.country, false), c.plain) << c.country;
    EXPECT_EQ(FormatOf(c.country, true), c.english) << c.country;
  }
}

TEST(GetFormatIDByCtryCode, GivesFormatThreeToAllOfEuropeButThree) {
  for (int country = kFirstEuropean; country <= kLastEuropean; ++country) {
    // These three are caught by earlier rules than the European one. Russia's 9 holds only with
    // the English flag false; with it true the format is 2.
    const int expected = country == kUK ? 2 : country == kHU ? 10 : country == kRU ? 9 : 3;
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
  // Differs from `code` only where an empty code was filled in from a name that was found.
  const char16_t* code_after;
};

// An unknown name ends the search: "Atlantis" with language 15 counts as the United States and
// gives 2, not Japan's 4. Language 64 maps to no country, so second language 0 decides: Taiwan,
// format 5.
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
    // Three units, since a found name writes two letters and the terminator. Zeroed for each case,
    // because the copy below leaves the terminator out.
    char16_t code[3] = {};
    std::char_traits<char16_t>::copy(code, c.code, std::char_traits<char16_t>::length(c.code));
    EXPECT_EQ(DecideFormatID(code, c.name, c.language, c.second_language, c.english), c.format)
        << std::string(c.code, c.code + std::char_traits<char16_t>::length(c.code)) << " "
        << c.language << " " << c.second_language;
    EXPECT_EQ(std::u16string(code), c.code_after);
  }
}

TEST(DecideFormatID, AcceptsANullCodeBuffer) {
  // The name still decides; only the write-back of "JP" is skipped.
  EXPECT_EQ(DecideFormatID(nullptr, u"Japan", -1, -1, false), 4);
  // Language 12 leads to the Netherlands, so the European rule gives 3.
  EXPECT_EQ(DecideFormatID(nullptr, nullptr, 12, -1, false), 3);
  EXPECT_EQ(DecideFormatID(nullptr, nullptr, -1, -1, false), 2);
}

}  // namespace
