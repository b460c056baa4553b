// The English extractor, run through the western driver so that the tokens are
// the driver's own; each case gives the slice after the last segment and the
// kind of find the result record holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "western/english_extractor.h"
#include "western/segment_test_support.h"

namespace addr::western {
namespace {

using test::Extract;
using test::HandSegment;
using test::Repeat;

struct EngCase {
  const char* country;
  const char16_t* street;
  const char* slice;  // "" = nothing found (-1, -1)
  WordType type;
};

void ExpectCases(const EngCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const EngCase& c = cases[i];
    SCOPED_TRACE(std::string(c.country) + " '" + test::Utf8(c.street) + "'");
    const test::Extraction e = Extract(c.street, c.country, &GetRealEngStreet);
    EXPECT_EQ(e.slice, c.slice);
    EXPECT_EQ(e.type, c.type);
    if (c.slice[0] == 0) {
      EXPECT_EQ(e.start, -1);
      EXPECT_EQ(e.length, -1);
    }
  }
}

TEST(GetRealEngStreet, FindsTheStreetsOfTheEnglishWritingCountries) {
  static const EngCase kCases[] = {
      {"US", u"123 Main St", "123 Main St", WT_STREET_KW},
      {"US", u"123 Main St, Springfield", "123 Main St", WT_STREET_KW},
      {"US", u"123 Main St NW", "123 Main St NW", WT_STREET_KW},
      {"US", u"123 Main Street North, Apt 4", "123 Main Street North", WT_STREET_KW},
      {"US", u"Suite 200, 1600 Pennsylvania Ave", "1600 Pennsylvania Ave", WT_STREET_KW},
      {"US", u"1600 Pennsylvania Ave NW, Suite 200", "1600 Pennsylvania Ave NW", WT_STREET_KW},
      {"US", u"No 5 Main St", "No 5 Main St", WT_STREET_KW},
      {"US", u"12 - 14 Main St", "12 - 14 Main St", WT_STREET_KW},
      {"US", u"12 & 14 Main St", "12 & 14 Main St", WT_STREET_KW},
      {"US", u"Main St", "Main St", WT_LANE_KW},
      {"US", u"One Main Street", "One Main Street", WT_LANE_KW},
      {"US", u"5 Broadway", "5 Broadway", WT_NUMBER_KW},
      {"US", u"Broadway 5", "", WT_NONE},
      {"US", u"PO Box 12", "", WT_NONE},
      {"UK", u"Flat 2, 10 Downing Street", "10 Downing Street", WT_STREET_KW},
      {"UK", u"Baker Street 221B", "Baker Street", WT_LANE_KW},
      {"AU", u"Level 5, 100 George St", "100 George St", WT_STREET_KW},
      {"CA", u"1200 rue Sainte-Catherine", "1200 rue Sainte-Catherine", WT_STREET_KW},
      {"CA", u"rue Sainte-Catherine 1200", "", WT_NONE},
      {"SG", u"10 Orchard Road #05-12", "10 Orchard Road", WT_STREET_KW},
      {"SG", u"Blk 123 Ang Mo Kio Ave 3 #05-12", "Blk 123 Ang Mo Kio Ave 3", WT_STREET_KW},
      {"SG", u"Ang Mo Kio #05-12", "Ang Mo Kio", WT_SEPARATOR},
  };
  ExpectCases(kCases, std::size(kCases));
}

TEST(GetRealEngStreet, SliceStartsAreCountedInCodeUnitsOfTheWholeStreet) {
  struct StartCase {
    const char* country;
    const char16_t* street;
    int start;
    int length;
  };
  static const StartCase kCases[] = {
      {"US", u"Suite 200, 1600 Pennsylvania Ave", 11, 21},
      {"UK", u"Flat 2, 10 Downing Street", 8, 17},
      {"AU", u"Level 5, 100 George St", 9, 13},
  };
  for (const StartCase& c : kCases) {
    SCOPED_TRACE(test::Utf8(c.street));
    const test::Extraction e = Extract(c.street, c.country, &GetRealEngStreet);
    EXPECT_EQ(e.start, c.start);
    EXPECT_EQ(e.length, c.length);
  }
}

// Behaviour beyond the worked examples, each row chosen for one rule.
TEST(GetRealEngStreet, EdgeCasesOfTheRules) {
  static const EngCase kCases[] = {
      // Direction words are compared exactly and only right after the keyword.
      {"US", u"123 Main St nw", "123 Main St", WT_STREET_KW},
      {"US", u"123 Main St, NW", "123 Main St", WT_STREET_KW},
      {"US", u"123 Main St West", "123 Main St West", WT_STREET_KW},
      // A separator anchor ends a keyword-less street before the separator.
      {"US", u"5 Broadway, Springfield", "5 Broadway", WT_NUMBER_KW},
      // A second street keyword joins the street found on the first one.
      {"US", u"12 Park Ave Road", "12 Park Ave Road", WT_STREET_KW},
      // A number continues the street found on the keyword right before it.
      {"US", u"123 Main St 5", "123 Main St 5", WT_STREET_KW},
      // A keyword with no name word before it finds nothing.
      {"UK", u"Ave 2, 5", "", WT_NONE},
      // A floor number is never a house number.
      {"US", u"Floor 3, 12 Main St", "12 Main St", WT_STREET_KW},
      {"US", u"Suite 5 12 Main St", "12 Main St", WT_STREET_KW},
      // '&' joins two name words.
      {"US", u"12 Smith & Wesson Rd", "12 Smith & Wesson Rd", WT_STREET_KW},
      // Canadian keyword-first street after a separator without number.
      {"CA", u"Tour A, rue Principale", "rue Principale", WT_LANE_KW},
      // Singapore: the full-width number sign is not '#'; a separator right
      // before the unit is left out; a house number before the name.
      {"SG", u"Ang Mo Kio \uFF0305-12", "", WT_NONE},
      {"SG", u"Ang Mo Kio, #05-12", "Ang Mo Kio", WT_SEPARATOR},
      {"SG", u"Lucky Plaza, Orchard #05-12", "Orchard", WT_SEPARATOR},
      {"SG", u"12 Ang Mo Kio #05-12", "12 Ang Mo Kio", WT_NUMBER_KW},
      {"SG", u"Orchard Road, #05-12", "Orchard Road", WT_LANE_KW},
      // Russian written in Latin letters is cut as English.
      {"RU", u"7 Tverskaya Street", "7 Tverskaya Street", WT_STREET_KW},
  };
  ExpectCases(kCases, std::size(kCases));
}

// Results that look odd but are what the rules give; kept on purpose.
TEST(GetRealEngStreet, ResultsThatLookOddButFollowTheRules) {
  static const EngCase kCases[] = {
      // The Canadian walk passes separators, so the rural route number is taken.
      {"CA", u"RR 2, 4521 Hwy 7", "2, 4521 Hwy 7", WT_STREET_KW},
      // The number measure stops at the space, so only the fraction is taken.
      {"US", u"12 1/2 Maple Ave", "1/2 Maple Ave", WT_STREET_KW},
      // The Canadian walk also passes a separator to a number before it.
      {"CA", u"Bureau 5, rue Sainte-Catherine", "5, rue Sainte-Catherine", WT_STREET_KW},
  };
  ExpectCases(kCases, std::size(kCases));
}

// ---- The backward search on hand-made token lists ------------------------------------

struct TailCase {
  const char16_t* street;
  std::vector<WordType> types;
  int name_words;
  const char* slice;
  WordType type;
};

TEST(SearchEngTailStreet, NumberRangesFloorPhrasesAndStreetsWithoutNumber) {
  const TailCase kCases[] = {
      // A range is taken whole, unless a floor keyword stands before it.
      {u"3 - 5 Main St", {WT_NUMBER, WT_SEPARATOR, WT_NUMBER, WT_WORD, WT_STREET_KW}, 0,
       "3 - 5 Main St", WT_STREET_KW},
      {u"Suite 3 - 5 Main St",
       {WT_FLOOR_KW, WT_NUMBER, WT_SEPARATOR, WT_NUMBER, WT_WORD, WT_STREET_KW}, 0, "5 Main St",
       WT_STREET_KW},
      // The slice starts at a number keyword right before the number.
      {u"No 5 Main St", {WT_NUMBER_KW, WT_NUMBER, WT_WORD, WT_STREET_KW}, 0, "No 5 Main St",
       WT_STREET_KW},
      // No number: the street alone when it opens the street, follows a
      // separator or a floor or building word; not after another word.
      {u"Main St", {WT_WORD, WT_STREET_KW}, 0, "Main St", WT_LANE_KW},
      {u"Tower Main St", {WT_BUILDING_KW, WT_WORD, WT_STREET_KW}, 0, "Main St", WT_LANE_KW},
      {u"Room , Main St", {WT_WORD, WT_SEPARATOR, WT_WORD, WT_STREET_KW}, 0, "Main St",
       WT_LANE_KW},
      {u"Tower 7th Main St", {WT_BUILDING_KW, WT_ORDINAL, WT_WORD, WT_STREET_KW}, 0,
       "7th Main St", WT_LANE_KW},
      // A plain-word anchor: house number and name without keyword.
      {u"5 Broadway", {WT_NUMBER, WT_WORD}, 1, "5 Broadway", WT_NUMBER_KW},
      // Two separators in a row end the walk.
      {u"12 , , Main St", {WT_NUMBER, WT_SEPARATOR, WT_SEPARATOR, WT_WORD, WT_STREET_KW}, 0,
       "Main St", WT_LANE_KW},
  };
  for (const TailCase& c : kCases) {
    SCOPED_TRACE(test::Utf8(c.street));
    HandSegment t(c.street, kUS, c.types);
    ASSERT_EQ(t.word_count, static_cast<int>(c.types.size()));
    SearchEngTailStreet(t, t.word_count - 1, c.name_words);
    EXPECT_EQ(t.Slice(), c.slice);
    EXPECT_EQ(t.result.type, c.type);
  }
}

TEST(SearchEngTailStreet, RecordsTheKeywordOfAStreetWithHouseNumber) {
  HandSegment t(u"12 Main St", kUS, {WT_NUMBER, WT_WORD, WT_STREET_KW});
  SearchEngTailStreet(t, 2, 0);
  EXPECT_EQ(t.findings[WT_STREET_KW].start, 8);
  EXPECT_EQ(t.findings[WT_STREET_KW].length, 2);
  EXPECT_EQ(t.findings[WT_STREET_KW].word_index, 2);
  // A street without number leaves the findings alone.
  HandSegment u(u"Main St", kUS, {WT_WORD, WT_STREET_KW});
  SearchEngTailStreet(u, 1, 0);
  EXPECT_EQ(u.result.type, WT_LANE_KW);
  EXPECT_EQ(u.findings[WT_STREET_KW].word_index, -1);
  EXPECT_EQ(u.findings[WT_LANE_KW].word_index, -1);
}

TEST(SearchEngTailStreet, AKeywordlessFindDoesNotReplaceAnEarlierSlice) {
  HandSegment t(u"5 Broadway", kUS, {WT_NUMBER, WT_WORD});
  t.result = Word_Info{0, 1, WT_NUMBER};
  SearchEngTailStreet(t, 1, 1);
  EXPECT_EQ(t.result.start, 0);
  EXPECT_EQ(t.result.length, 1);
  EXPECT_EQ(t.result.type, WT_NUMBER);
}

TEST(GetRealEngStreet, FloorKeywordsTieTheirNumbers) {
  HandSegment t(u"Suite 5 3rd Floor", kUS, {WT_FLOOR_KW, WT_NUMBER, WT_ORDINAL, WT_FLOOR_KW});
  GetRealEngStreet(t);
  EXPECT_EQ(t.words[1].type, WT_FLOOR_NUM);  // number after the keyword
  EXPECT_EQ(t.words[2].type, WT_FLOOR_NUM);  // ordinal before the keyword
  HandSegment b(u"Bldg 5", kUS, {WT_BUILDING_KW, WT_NUMBER});
  GetRealEngStreet(b);
  EXPECT_EQ(b.words[1].type, WT_FLOOR_NUM);
}

// ---- Robustness -------------------------------------------------------------------------

TEST(GetRealEngStreet, LongStreetsKeepTheirLastThirtyTwoTokens) {
  const std::u16string words40 = Repeat(u"word ", 40) + u"123 Main St";
  const std::u16string commas = Repeat(u",", 50) + u"123 Main St" + Repeat(u", ", 50);
  const std::u16string dashes = Repeat(u"word - ", 30) + u"123 Main St NW";
  for (const std::u16string& street : {words40, commas}) {
    SCOPED_TRACE(test::Utf8(street));
    const test::Extraction e = Extract(street, "US", &GetRealEngStreet);
    EXPECT_EQ(e.slice, "123 Main St");
    EXPECT_EQ(e.type, WT_STREET_KW);
  }
  const test::Extraction e = Extract(dashes, "US", &GetRealEngStreet);
  EXPECT_EQ(e.slice, "123 Main St NW");
}

TEST(GetRealEngStreet, LongWordsAndOddUnitsGiveBoundedSlices) {
  const std::u16string streets[] = {
      Repeat(u"a", 1000),
      Repeat(u"1", 1000),
      Repeat(u"#1", 300),
      Repeat(u"1-", 300),
      Repeat(u"St ", 100),
      Repeat(u"& ", 100) + u"St",
      Repeat(u" - ", 100),
      u"#",
      u" ",
      u",",
      u"St",
      u"\uFF03\uFF11 Main St",
  };
  for (const char* country : {"US", "SG", "CA", "UK", "AU", "RU"}) {
    for (const std::u16string& street : streets) {
      SCOPED_TRACE(std::string(country) + " '" + test::Utf8(street.substr(0, 40)) + "'");
      const test::Extraction e = Extract(street, country, &GetRealEngStreet);
      if (e.start >= 0) {
        EXPECT_GT(e.length, 0);
        EXPECT_LE(e.start + e.length, static_cast<int>(street.size()));
      } else {
        EXPECT_EQ(e.type, WT_NONE);
      }
    }
  }
}


// Pseudo-random streets from typical pieces: every slice is non-empty and lies
// inside the street.
TEST(GetRealEngStreet, EverySliceLiesInsideTheStreet) {
  test::StreetGenerator streets(4711, {
      u"123", u"Main", u"St", u"Street", u"Ave", u"rue", u"Hwy", u"NW", u"North", u"No",
      u"Blk", u"Suite", u"Floor", u"Tower", u"3rd", u"12B", u"#05-12", u"#", u"&", u",",
      u" - ", u"12 - 14", u"1/2", u"Road", u"A", u"\uFF11", u"PO", u"Box",
  });
  for (int round = 0; round < 400; ++round) {
    const std::u16string street = streets.Next();
    for (const char* country : {"US", "SG", "CA", "UK", "AU", "RU"}) {
      SCOPED_TRACE(std::string(country) + " '" + test::Utf8(street) + "'");
      const test::Extraction e = Extract(street, country, &GetRealEngStreet);
      if (e.start < 0) continue;
      EXPECT_GT(e.length, 0);
      EXPECT_LE(e.start + e.length, static_cast<int>(street.size()));
    }
  }
}

}  // namespace
}  // namespace addr::western
