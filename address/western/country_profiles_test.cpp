/*
 * Checks the lookup from both sides: an index without a row must give the default profile, and a
 * row must carry its own index, an extractor and settings that agree with each other.
 */
#include "western/country_profiles.h"

#include <gtest/gtest.h>

namespace addr::western {
namespace {

TEST(ProfileOf, CountriesWithoutARowGetTheDefaultProfile) {
  // Values below the range and one past its end must fall back just like valid indexes that have
  // no row.
  for (int country : {int{kNoCountry}, -7, kCountryCount, int{kGR}, int{kZA}, 0}) {
    const CountryProfile& profile = ProfileOf(country);
    EXPECT_EQ(profile.country, kNoCountry) << country;
    EXPECT_EQ(profile.extractor, Extractor::kNone) << country;
    EXPECT_EQ(profile.english_lists, EnglishLists::kAll) << country;
    EXPECT_EQ(profile.typing.steps[0].table, nullptr) << country;
    EXPECT_FALSE(profile.always_western) << country;
  }
}

TEST(ProfileOf, EveryRowIsFoundUnderItsOwnCountry) {
  int rows = 0;
  for (int country = 0; country < kCountryCount; ++country) {
    const CountryProfile& profile = ProfileOf(country);
    // The default profile carries kNoCountry, which is how a missing row is told from a real one.
    if (profile.country == kNoCountry) continue;
    ++rows;
    EXPECT_EQ(profile.country, country);
    EXPECT_NE(profile.extractor, Extractor::kNone) << country;
    // A European row without any search would never find a street keyword's slice.
    if (profile.extractor == Extractor::kEuropean ||
        profile.extractor == Extractor::kEuropeanForCyrillic) {
      EXPECT_TRUE(profile.searches.head != HeadPart::kNone ||
                  profile.searches.tail != TailPart::kNone)
          << country;
    }
    // Only the Latin-script Asian extractor reads an Asian order.
    EXPECT_EQ(profile.extractor == Extractor::kLatinAsian,
              profile.asian_reading != AsianReading::kNone)
        << country;
  }
  // A country whose row is lost is skipped above without a failure, so this total has to catch it;
  // adjust it when adding or removing a row.
  EXPECT_EQ(rows, 33);
}

}  // namespace
}  // namespace addr::western
