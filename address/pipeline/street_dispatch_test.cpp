/*
 * The choice of extractor is checked from both of its inputs, the country index and the scripts
 * found in the street. A table first takes real codes and streets through the lookup and the
 * script scan to the chosen extractor. A sweep over the indices then shows that scripts make no
 * difference outside the seven East Asian codes. The last test calls StreetProcessing itself, to
 * show that a street without an extractor leaves the caller's slice alone.
 */
#include "pipeline/street_dispatch.h"

#include <gtest/gtest.h>

#include "address/core.h"
#include "address/country_codes.h"

namespace {

using addr::pipeline::StreetExtractor;

addr::ScriptFlags ScriptsOf(const char16_t* street) { return addr::ScanScripts(street); }

// What the dispatcher decides for a country code and a street: the extractor
// and the country index it is given.
TEST(StreetProcessing, ChoosesTheExtractorByCountryAndScript) {
  // The index is checked beside the extractor because several codes share one, so a mixed-up index
  // could go unnoticed. GB and lower-case us both give -1 and so kNone, whereas UK and US are
  // found.
  struct Case {
    const char16_t* country;
    const char16_t* street;
    int index;
    StreetExtractor extractor;
  } cases[] = {
      {u"JP", u"\u30B5\u30AF\u30E9", 85, StreetExtractor::kJapanese},  // katakana only
      {u"JP", u"1-2 Chiyoda", 85, StreetExtractor::kWestern},
      {u"JP", u"\u5343\u4EE3\u7530", 85, StreetExtractor::kJapanese},  // ideographs
      {u"KP", u"\uD3C9\uC591", 86, StreetExtractor::kKorean},          // Hangul
      {u"KR", u"\u9418\u8DEF", 87, StreetExtractor::kKorean},          // Hanja
      {u"KR", u"Sejong-daero 110", 87, StreetExtractor::kWestern},
      {u"KR", u"\u30B5", 87, StreetExtractor::kWestern},            // kana is not Korean
      {u"SG", u"Orchard \u8DEF 1", 98, StreetExtractor::kChinese},  // one ideograph
      {u"TW", u"\u4E2D\u5C71\u8DEF", 90, StreetExtractor::kChinese},
      {u"CN", u"Nanjing Lu", 83, StreetExtractor::kWestern},
      {u"HK", u"Caf\u00E9 Road 5", 84, StreetExtractor::kWestern},  // accent: Latin only
      {u"HK", u"\u3042", 84, StreetExtractor::kWestern},            // kana is not Chinese
      {u"MO", u"\u4E2D\u5C71\u8DEF", 89, StreetExtractor::kNone},
      {u"MN", u"Peace Avenue 1", 88, StreetExtractor::kNone},
      {u"GB", u"10 Downing Street", -1, StreetExtractor::kNone},
      {u"UK", u"10 Downing Street", 157, StreetExtractor::kWestern},
      {u"us", u"1600 Main Street", -1, StreetExtractor::kNone},
      {u"US", u"1600 Main Street", 64, StreetExtractor::kWestern},
      {u"RU", u"\u0443\u043B. \u0422\u0432\u0435\u0440\u0441\u043A\u0430\u044F", 180,
       StreetExtractor::kWestern},
      {u"GR", u"\u03BF\u03B4\u03CC\u03C2", 158, StreetExtractor::kNone},  // not a western country
      {u"ZA", u"1 Long Street", 36, StreetExtractor::kNone},
  };
  for (const auto& c : cases) {
    const int index = GetCountryCodeIndex(c.country);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(addr::pipeline::ChooseStreetExtractor(index, ScriptsOf(c.street)), c.extractor)
        << static_cast<int>(c.extractor) << " index " << index;
  }
}

TEST(StreetProcessing, TwentySixWesternCountriesAlwaysGoToTheDriver) {
  const char16_t* western[] = {u"US", u"UK", u"CA", u"FR", u"DE", u"IT", u"ES", u"PT", u"NL",
                               u"AU", u"SE", u"CH", u"RU", u"AT", u"FI", u"NO", u"DK", u"MY",
                               u"ID", u"IN", u"BE", u"BR", u"MX", u"HU", u"TR", u"PL"};
  // All flags set and no flags set are the two extremes; a country that gets the same answer for
  // both is not being chosen by script.
  addr::ScriptFlags every_script;
  every_script.chinese = every_script.kana = every_script.hangul = true;
  every_script.latin_extended = every_script.cyrillic = every_script.greek = true;
  int western_count = 0;
  // Starting at -1 takes in the index of an unknown country, which must get kNone.
  for (int i = -1; i < kCountryCount; ++i) {
    bool listed = false;
    // A listed code missing from the country table would look up as -1 and make the round for -1
    // expect the western driver.
    for (const char16_t* code : western) listed = listed || GetCountryCodeIndex(code) == i;
    // These seven are left out because their extractor does depend on the scripts; the table above
    // covers them.
    const bool east_asian = i == addr::kTW || i == addr::kCN || i == addr::kHK || i == addr::kSG ||
                            i == addr::kJP || i == addr::kKR || i == addr::kKP;
    if (east_asian) continue;
    const auto expected = listed ? StreetExtractor::kWestern : StreetExtractor::kNone;
    EXPECT_EQ(addr::pipeline::ChooseStreetExtractor(i, every_script), expected) << i;
    EXPECT_EQ(addr::pipeline::ChooseStreetExtractor(i, addr::ScriptFlags{}), expected) << i;
    western_count += listed ? 1 : 0;
  }
  // Two listed codes sharing an index would be counted once and bring the total below 26.
  EXPECT_EQ(western_count, 26);
}

// Neither XX nor lower-case pt reaches an extractor. Two different starting slices show that the
// values are left as they were, not reset to -1; callers must therefore set them before the call.
TEST(StreetProcessing, UnknownCountryLeavesTheSliceAsSet) {
  int start = -1, length = -1;
  StreetProcessing(u"Rua Augusta 10", u"XX", start, length);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(length, -1);
  start = 2;
  length = 3;
  StreetProcessing(u"Rua Augusta 10", u"pt", start, length);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 3);
}

}  // namespace
