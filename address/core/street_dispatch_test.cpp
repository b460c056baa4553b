/*
 * Checks the two steps that lead from an address line to a street extractor. IsOnlyEngNum scans up
 * to three texts and sets a flag for each script it meets; ChooseStreetExtractor turns a country
 * index and those flags into the extractor. Real streets go through both steps, then sweeps over
 * country indexes and code units pin the limits of each. StreetProcessing itself runs only with
 * codes that have no country index, where its slice must come back as it went in.
 */
#include "core/street_dispatch.h"

#include <gtest/gtest.h>

#include "address/core.h"
#include "address/country_codes.h"

namespace {

using addr::StreetExtractor;

// Relies on ScriptFlags starting with its flags clear, since the scan leaves the flags of absent
// scripts as they were. The return value is dropped, so s.only_ascii is not filled in from the
// text.
addr::ScriptFlags ScriptsOf(const char16_t* street) {
  addr::ScriptFlags s;
  IsOnlyEngNum(street, nullptr, nullptr, s.chinese, s.kana, s.hangul, s.latin_extended, s.cyrillic,
               s.greek);
  return s;
}

// What the dispatcher decides for a country code and a street: the extractor
// and the country index it is given.
TEST(StreetProcessing, ChoosesTheExtractorByCountryAndScript) {
  // Codes are matched exactly: UK has an index, but GB and the lower-case us give -1, which gets
  // no extractor. One ideograph is enough for Chinese: in the SG street U+8DEF lies in
  // U+4E00-U+9FA5 and sets chinese although the rest is Latin.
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
    EXPECT_EQ(addr::ChooseStreetExtractor(index, ScriptsOf(c.street)), c.extractor)
        << static_cast<int>(c.extractor) << " index " << index;
  }
}

TEST(StreetProcessing, TwentySixWesternCountriesAlwaysGoToTheDriver) {
  const char16_t* western[] = {u"US", u"UK", u"CA", u"FR", u"DE", u"IT", u"ES", u"PT", u"NL",
                               u"AU", u"SE", u"CH", u"RU", u"AT", u"FI", u"NO", u"DK", u"MY",
                               u"ID", u"IN", u"BE", u"BR", u"MX", u"HU", u"TR", u"PL"};
  // The two extremes, all flags set here and none set in the second check below, must give the
  // same extractor, as these countries do not depend on the scripts.
  addr::ScriptFlags every_script;
  every_script.chinese = every_script.kana = every_script.hangul = true;
  every_script.latin_extended = every_script.cyrillic = every_script.greek = true;
  int western_count = 0;
  for (int i = -1; i < kCountryCount; ++i) {
    bool listed = false;
    // Going through the lookup keeps index numbers out of the list. A code without an index would
    // match at i == -1 and make the checks there fail.
    for (const char16_t* code : western) listed = listed || GetCountryCodeIndex(code) == i;
    const bool east_asian = i == addr::kTW || i == addr::kCN || i == addr::kHK || i == addr::kSG ||
                            i == addr::kJP || i == addr::kKR || i == addr::kKP;
    // The extractor of these seven depends on the scripts, so no single expected value fits both
    // checks below.
    if (east_asian) continue;
    const auto expected = listed ? StreetExtractor::kWestern : StreetExtractor::kNone;
    EXPECT_EQ(addr::ChooseStreetExtractor(i, every_script), expected) << i;
    EXPECT_EQ(addr::ChooseStreetExtractor(i, addr::ScriptFlags{}), expected) << i;
    western_count += listed ? 1 : 0;
  }
  // Two codes sharing one index, or a code of a skipped country, would bring the count below 26.
  EXPECT_EQ(western_count, 26);
}

TEST(StreetProcessing, UnknownCountryLeavesTheSliceAsSet) {
  int start = -1, length = -1;
  StreetProcessing(u"Rua Augusta 10", u"XX", start, length);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(length, -1);
  // A second start value tells an untouched slice from one reset to -1. The lower-case pt has no
  // index, while PT is a western country.
  start = 2;
  length = 3;
  StreetProcessing(u"Rua Augusta 10", u"pt", start, length);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 3);
}

struct FlagCase {
  const char16_t* first;
  const char16_t* second;
  const char16_t* third;
  bool only_ascii;
  bool chinese, kana, hangul, latin_extended, cyrillic, greek;
};

TEST(IsOnlyEngNum, SetsTheFlagsOfEveryNonAsciiUnit) {
  // Range ends and their outer neighbours are both tried: U+9FA6 and U+4DFF frame the ideographs
  // and set no flag, yet make the result non-ASCII. The last row needs a scan that goes on after
  // the first non-ASCII unit.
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
    // Must start false, because the scan does not clear flags.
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
  // Starts at 1 because unit 0 would end the text. The counter is wider than 16 bits; a char16_t
  // would wrap from 0xFFFF to 0 and the loop would not end.
  for (unsigned c = 1; c <= 0xFFFF; ++c) {
    const char16_t text[] = {static_cast<char16_t>(c), 0};
    bool f[6] = {};
    const bool ascii = IsOnlyEngNum(text, nullptr, nullptr, f[0], f[1], f[2], f[3], f[4], f[5]);
    const bool want[6] = {in(c, 0x4E00, 0x9FA5), in(c, 0x3041, 0x30FE), in(c, 0xAC00, 0xD7A3),
                          in(c, 0x00C0, 0x017F), in(c, 0x0400, 0x04FF), in(c, 0x0380, 0x03FF)};
    ASSERT_EQ(ascii, c < 0x80) << std::hex << c;
    for (int k = 0; k < 6; ++k) ASSERT_EQ(f[k], want[k]) << std::hex << c << " flag " << k;
  }
}

TEST(IsOnlyEngNum, NeverClearsAFlag) {
  bool f[6] = {true, true, true, true, true, true};
  EXPECT_TRUE(IsOnlyEngNum(u"abc", nullptr, nullptr, f[0], f[1], f[2], f[3], f[4], f[5]));
  for (bool flag : f) EXPECT_TRUE(flag);
}

}  // namespace
