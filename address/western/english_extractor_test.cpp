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
  StreetKind kind;
};

void ExpectCases(const EngCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const EngCase& c = cases[i];
    SCOPED_TRACE(std::string(c.country) + " '" + test::Utf8(c.street) + "'");
    const test::Extraction e = Extract(c.street, c.country, &GetRealEngStreet);
    EXPECT_EQ(e.slice, c.slice);
    EXPECT_EQ(e.kind, c.kind);
    if (c.slice[0] == 0) {
      EXPECT_EQ(e.start, -1);
      EXPECT_EQ(e.length, -1);
    }
  }
}

TEST(GetRealEngStreet, FindsTheStreetsOfTheEnglishWritingCountries) {
  static const EngCase kCases[] = {
      {"US", u"123 Main St", "123 Main St", StreetKind::kStreetWithNumber},
      {"US", u"123 Main St, Springfield", "123 Main St", StreetKind::kStreetWithNumber},
      {"US", u"123 Main St NW", "123 Main St NW", StreetKind::kStreetWithNumber},
      {"US", u"123 Main Street North, Apt 4", "123 Main Street North",
       StreetKind::kStreetWithNumber},
      {"US", u"Suite 200, 1600 Pennsylvania Ave", "1600 Pennsylvania Ave",
       StreetKind::kStreetWithNumber},
      {"US", u"1600 Pennsylvania Ave NW, Suite 200", "1600 Pennsylvania Ave NW",
       StreetKind::kStreetWithNumber},
      {"US", u"No 5 Main St", "No 5 Main St", StreetKind::kStreetWithNumber},
      {"US", u"12 - 14 Main St", "12 - 14 Main St", StreetKind::kStreetWithNumber},
      {"US", u"12 & 14 Main St", "12 & 14 Main St", StreetKind::kStreetWithNumber},
      {"US", u"Main St", "Main St", StreetKind::kStreetWithoutNumber},
      {"US", u"One Main Street", "One Main Street", StreetKind::kStreetWithoutNumber},
      {"US", u"5 Broadway", "5 Broadway", StreetKind::kNameWithoutKeyword},
      {"US", u"Broadway 5", "", StreetKind::kNone},
      {"US", u"PO Box 12", "", StreetKind::kNone},
      {"UK", u"Flat 2, 10 Downing Street", "10 Downing Street", StreetKind::kStreetWithNumber},
      {"UK", u"Baker Street 221B", "Baker Street", StreetKind::kStreetWithoutNumber},
      {"AU", u"Level 5, 100 George St", "100 George St", StreetKind::kStreetWithNumber},
      {"CA", u"1200 rue Sainte-Catherine", "1200 rue Sainte-Catherine",
       StreetKind::kStreetWithNumber},
      {"CA", u"rue Sainte-Catherine 1200", "", StreetKind::kNone},
      {"SG", u"10 Orchard Road #05-12", "10 Orchard Road", StreetKind::kStreetWithNumber},
      {"SG", u"Blk 123 Ang Mo Kio Ave 3 #05-12", "Blk 123 Ang Mo Kio Ave 3",
       StreetKind::kStreetWithNumber},
      {"SG", u"Ang Mo Kio #05-12", "Ang Mo Kio", StreetKind::kNameBeforeUnitNumber},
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
      // A direction word right after the keyword (more forms in the table of
      // trailing directions below).
      {"US", u"123 Main St West", "123 Main St West", StreetKind::kStreetWithNumber},
      // A separator anchor ends a keyword-less street before the separator.
      {"US", u"5 Broadway, Springfield", "5 Broadway", StreetKind::kNameWithoutKeyword},
      // A second street keyword joins the street found on the first one.
      {"US", u"12 Park Ave Road", "12 Park Ave Road", StreetKind::kStreetWithNumber},
      // A number continues the street found on the keyword right before it.
      {"US", u"123 Main St 5", "123 Main St 5", StreetKind::kStreetWithNumber},
      // A keyword with no name word before it finds nothing.
      {"UK", u"Ave 2, 5", "", StreetKind::kNone},
      // A floor number is never a house number.
      {"US", u"Floor 3, 12 Main St", "12 Main St", StreetKind::kStreetWithNumber},
      {"US", u"Suite 5 12 Main St", "12 Main St", StreetKind::kStreetWithNumber},
      // '&' joins two name words.
      {"US", u"12 Smith & Wesson Rd", "12 Smith & Wesson Rd", StreetKind::kStreetWithNumber},
      // Canadian keyword-first street after a separator without number.
      {"CA", u"Tour A, rue Principale", "rue Principale", StreetKind::kStreetWithoutNumber},
      // Singapore: the full-width number sign is not '#'; a separator right
      // before the unit is left out; a house number before the name.
      {"SG", u"Ang Mo Kio \uFF0305-12", "", StreetKind::kNone},
      {"SG", u"Ang Mo Kio, #05-12", "Ang Mo Kio", StreetKind::kNameBeforeUnitNumber},
      {"SG", u"Lucky Plaza, Orchard #05-12", "Orchard", StreetKind::kNameBeforeUnitNumber},
      {"SG", u"12 Ang Mo Kio #05-12", "12 Ang Mo Kio", StreetKind::kNameWithoutKeyword},
      {"SG", u"Orchard Road, #05-12", "Orchard Road", StreetKind::kStreetWithoutNumber},
      // Russian written in Latin letters is cut as English.
      {"RU", u"7 Tverskaya Street", "7 Tverskaya Street", StreetKind::kStreetWithNumber},
  };
  ExpectCases(kCases, std::size(kCases));
}

// Results that look odd but are what the rules give; kept on purpose.
TEST(GetRealEngStreet, ResultsThatLookOddButFollowTheRules) {
  static const EngCase kCases[] = {
      // The Canadian walk passes separators, so the rural route number is taken.
      {"CA", u"RR 2, 4521 Hwy 7", "2, 4521 Hwy 7", StreetKind::kStreetWithNumber},
      // The Canadian walk also passes a separator to a number before it.
      {"CA", u"Bureau 5, rue Sainte-Catherine", "5, rue Sainte-Catherine",
       StreetKind::kStreetWithNumber},
  };
  ExpectCases(kCases, std::size(kCases));
}

// ---- Card forms that the written rules lost ---------------------------------------------
// Each table holds the forms its rule mends, in the case cards print them, and
// beside them the forms it must leave as they were, among them the romanised
// Asian addresses that go through the same driver.

// The street as the driver cuts it for the country, with that country's extractor.
void ExpectDriverCases(const EngCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const EngCase& c = cases[i];
    SCOPED_TRACE(std::string(c.country) + " '" + test::Utf8(c.street) + "'");
    const int country = test::CountryIndex(c.country);
    const test::Extraction e = Extract(c.street, country, ExtractorForCountry(country, false));
    EXPECT_EQ(e.slice, c.slice);
    EXPECT_EQ(e.kind, c.kind);
  }
}

TEST(GetRealEngStreet, NumberedRoadsKeepTheHouseNumberBeforeTheRoadNumber) {
  static const EngCase kCases[] = {
      {"US", u"1500 42 Street", "1500 42 Street", StreetKind::kStreetWithNumber},
      {"US", u"1500 42 street", "1500 42 street", StreetKind::kStreetWithNumber},
      {"US", u"4410 Highway 12 W", "4410 Highway 12 W", StreetKind::kNameWithoutKeyword},
      {"US", u"4410 HIGHWAY 12 W", "4410 HIGHWAY 12 W", StreetKind::kNameWithoutKeyword},
      {"US", u"1500 Route 42 North", "1500 Route 42 North", StreetKind::kNameWithoutKeyword},
      {"US", u"2330 7200 South, Unit 4", "2330 7200 South", StreetKind::kNameWithoutKeyword},
      {"US", u"2330 7200 south", "2330 7200 south", StreetKind::kNameWithoutKeyword},
      {"US", u"455 E 400 S", "455 E 400 S", StreetKind::kNameWithoutKeyword},
      {"CA", u"10423 82 Avenue NW", "10423 82 Avenue NW", StreetKind::kStreetWithNumber},
      // Unchanged: a number with a letter, an ordinal or a range is the house
      // number; a floor number is none; a plain name word is not a road end.
      {"US", u"Apt 3 12B Queens Blvd", "12B Queens Blvd", StreetKind::kStreetWithNumber},
      {"US", u"1500 42B Street", "42B Street", StreetKind::kStreetWithNumber},
      {"US", u"1500 42nd Street", "1500 42nd Street", StreetKind::kStreetWithNumber},
      {"US", u"1200 W 42ND ST", "1200 W 42ND ST", StreetKind::kStreetWithNumber},
      {"US", u"1500-42 Street", "1500-42 Street", StreetKind::kStreetWithNumber},
      {"US", u"Suite 1500 42 Street", "42 Street", StreetKind::kStreetWithNumber},
      {"US", u"1500 42 Broadway", "42 Broadway", StreetKind::kNameWithoutKeyword},
      {"IN", u"1500 42 Street, Bangalore", "1500 42 Street, Bangalore",
       StreetKind::kStreetWithNumber},
      {"MY", u"Lot 5, 12 Jalan 3", "12 Jalan 3", StreetKind::kStreetWithNumber},
      {"TW", u"No. 12, Lane 42, Zhongshan Rd.", "No. 12, Lane 42, Zhongshan Rd.",
       StreetKind::kStreetWithoutNumber},
  };
  ExpectDriverCases(kCases, std::size(kCases));
}

TEST(GetRealEngStreet, TrailingDirectionsInAnyCaseAfterACommaOrWithFullStops) {
  static const EngCase kCases[] = {
      {"US", u"2100 K Street, NW", "2100 K Street, NW", StreetKind::kStreetWithNumber},
      {"US", u"123 Main St, NW", "123 Main St, NW", StreetKind::kStreetWithNumber},
      {"US", u"700 Pine St, NE, Suite 4", "700 Pine St, NE", StreetKind::kStreetWithNumber},
      {"US", u"700 Pine St, NE Suite 4", "700 Pine St, NE", StreetKind::kStreetWithNumber},
      {"US", u"880 Lake Drive Northeast Suite 10", "880 Lake Drive Northeast",
       StreetKind::kStreetWithNumber},
      {"US", u"500 Main St SOUTHWEST", "500 Main St SOUTHWEST", StreetKind::kStreetWithNumber},
      {"US", u"455 Q Street N.W. Ste. 12", "455 Q Street N.W", StreetKind::kStreetWithNumber},
      {"US", u"12 Oak Ave N.E.", "12 Oak Ave N.E", StreetKind::kStreetWithNumber},
      {"US", u"19 Pine st sw", "19 Pine st sw", StreetKind::kStreetWithNumber},
      {"US", u"123 Main St nw", "123 Main St nw", StreetKind::kStreetWithNumber},
      // After the road's number, right after the keyword.
      {"US", u"3900 County Road 25 E", "3900 County Road 25 E", StreetKind::kStreetWithNumber},
      // Unchanged: the exact forms; a word after the comma that is not a
      // unit; a unit "#E"; a direction word after another one.
      {"US", u"1600 PENNSYLVANIA AVE NW", "1600 PENNSYLVANIA AVE NW",
       StreetKind::kStreetWithNumber},
      {"US", u"300 Elm street, east wing, room 5", "300 Elm street", StreetKind::kStreetWithNumber},
      {"US", u"12 Main St, East Side", "12 Main St", StreetKind::kStreetWithNumber},
      {"US", u"12 Main St, Nw Plaza", "12 Main St", StreetKind::kStreetWithNumber},
      {"US", u"77 Oak Way, #E", "77 Oak Way", StreetKind::kStreetWithNumber},
      {"US", u"77 Oak Way #E", "77 Oak Way #E", StreetKind::kStreetWithNumber},
      {"US", u"12 Main St North West", "12 Main St North", StreetKind::kStreetWithNumber},
      {"TW", u"No. 7, Xinyi Rd., Sec. 5", "No. 7, Xinyi Rd., Sec. 5",
       StreetKind::kStreetWithNumber},
      {"TW", u"Rm 5, 3F, No. 100, Nanjing E. Rd.", "No. 100, Nanjing E. Rd.",
       StreetKind::kStreetWithNumber},
      {"IN", u"12 MG Road North, Bangalore", "12 MG Road North, Bangalore",
       StreetKind::kStreetWithNumber},
  };
  ExpectDriverCases(kCases, std::size(kCases));
}

TEST(GetRealEngStreet, RoadNamesAfterTheKeywordJoinTheStreet) {
  static const EngCase kCases[] = {
      {"US", u"4400 W. Avenue K", "4400 W. Avenue K", StreetKind::kStreetWithNumber},
      {"US", u"250 E. Avenue J", "250 E. Avenue J", StreetKind::kStreetWithNumber},
      {"US", u"1 Avenue B", "1 Avenue B", StreetKind::kStreetWithNumber},
      {"US", u"7700 N. St. Charles", "7700 N. St. Charles", StreetKind::kStreetWithNumber},
      {"US", u"7700 n st charles", "7700 n st charles", StreetKind::kStreetWithNumber},
      {"US", u"2020 AVENUE OF THE PALMS", "2020 AVENUE OF THE PALMS",
       StreetKind::kStreetWithNumber},
      {"US", u"100 Avenue of the Americas", "100 Avenue of the Americas",
       StreetKind::kStreetWithNumber},
      // Unchanged: a name word before the keyword, three words after it, a
      // number keyword opening the street, no blank after the full stop.
      {"US", u"6120 ELM AVENUE RM", "6120 ELM AVENUE", StreetKind::kStreetWithNumber},
      {"US", u"12 Main St Annex", "12 Main St", StreetKind::kStreetWithNumber},
      {"US", u"12 Avenue of the Fine Arts", "12 Avenue", StreetKind::kStreetWithNumber},
      {"US", u"No 5 St Kilda", "No 5 St", StreetKind::kStreetWithNumber},
      {"US", u"4400 W.Avenue K", "4400 W.Avenue", StreetKind::kStreetWithNumber},
      {"MY", u"No 12, Jalan 3/4, Taman Maju", "No 12, Jalan 3/4, Taman Maju",
       StreetKind::kStreetWithNumber},
      {"SG", u"10 Jalan Besar", "10 Jalan Besar", StreetKind::kNameWithoutKeyword},
  };
  ExpectDriverCases(kCases, std::size(kCases));
}

TEST(GetRealEngStreet, FractionsStayWithTheirHouseNumber) {
  static const EngCase kCases[] = {
      {"US", u"1418 1/2 Cedar Avenue", "1418 1/2 Cedar Avenue", StreetKind::kStreetWithNumber},
      {"US", u"87 1/2 NE Pine St.", "87 1/2 NE Pine St", StreetKind::kStreetWithNumber},
      {"US", u"12 1/2 Maple Ave", "12 1/2 Maple Ave", StreetKind::kStreetWithNumber},
      {"US", u"2 1/2 MAIN ST", "2 1/2 MAIN ST", StreetKind::kStreetWithNumber},
      {"US", u"101 3/4 w oak st", "101 3/4 w oak st", StreetKind::kStreetWithNumber},
      {"US", u"12B 1/2 Main St", "12B 1/2 Main St", StreetKind::kStreetWithNumber},
      // Unchanged: a date-like number, a longer fraction, a word before it.
      {"US", u"1418 12/30 Cedar Avenue", "12/30 Cedar Avenue", StreetKind::kStreetWithNumber},
      {"US", u"1418 1/22 Cedar Avenue", "1/22 Cedar Avenue", StreetKind::kStreetWithNumber},
      {"US", u"Apt 1/2 Main St", "1/2 Main St", StreetKind::kStreetWithNumber},
      {"IN", u"12 1/2 MG Road", "1/2 MG Road", StreetKind::kStreetWithNumber},
      {"JP", u"3F, 1-2-3 Ginza, Chuo-ku", "1-2-3 Ginza, Chuo-ku", StreetKind::kStreetWithNumber},
  };
  ExpectDriverCases(kCases, std::size(kCases));
}

TEST(GetRealEngStreet, AnOrdinalBeforeAStoreyWordLeavesTheHouseNumberAfterIt) {
  static const EngCase kCases[] = {
      {"US", u"dept 12 9th floor 450 north wells st", "450 north wells st",
       StreetKind::kStreetWithNumber},
      {"US", u"9TH FLOOR 450 N WELLS ST", "450 N WELLS ST", StreetKind::kStreetWithNumber},
      {"US", u"3rd Floor 100 Main St", "100 Main St", StreetKind::kStreetWithNumber},
      {"US", u"5th Fl 100 Main St", "100 Main St", StreetKind::kStreetWithNumber},
      {"AU", u"2nd Level 40 George St", "40 George St", StreetKind::kStreetWithNumber},
      // Unchanged: other floor words take the number after them; a floor
      // word without an ordinal before it too.
      {"US", u"3rd suite 220 Main St", "Main St", StreetKind::kStreetWithoutNumber},
      {"US", u"Floor 3 12 Main St", "12 Main St", StreetKind::kStreetWithNumber},
      {"AU", u"Level 5 100 George St", "100 George St", StreetKind::kStreetWithNumber},
      {"US", u"3rd Floor Suite 5, 100 Main St", "100 Main St", StreetKind::kStreetWithNumber},
      {"IN", u"2nd Floor, 45 Park Street", "45 Park Street", StreetKind::kStreetWithNumber},
  };
  ExpectDriverCases(kCases, std::size(kCases));

  HandSegment t(
      u"dept 12 9th floor 450 north wells st", kUS,
      {WT_WORD, WT_NUMBER, WT_ORDINAL, WT_FLOOR_KW, WT_NUMBER, WT_WORD, WT_WORD, WT_STREET_KW});
  GetRealEngStreet(t);
  EXPECT_EQ(t.words[2].type, WT_FLOOR_NUM);  // the storey
  EXPECT_EQ(t.words[4].type, WT_NUMBER);     // the house number
}

// ---- The backward search on hand-made token lists ------------------------------------

struct TailCase {
  const char16_t* street;
  std::vector<WordType> types;
  int name_words;
  const char* slice;
  StreetKind kind;
};

TEST(SearchEngTailStreet, NumberRangesFloorPhrasesAndStreetsWithoutNumber) {
  const TailCase kCases[] = {
      // A range is taken whole, unless a floor keyword stands before it.
      {u"3 - 5 Main St",
       {WT_NUMBER, WT_SEPARATOR, WT_NUMBER, WT_WORD, WT_STREET_KW},
       0,
       "3 - 5 Main St",
       StreetKind::kStreetWithNumber},
      {u"Suite 3 - 5 Main St",
       {WT_FLOOR_KW, WT_NUMBER, WT_SEPARATOR, WT_NUMBER, WT_WORD, WT_STREET_KW},
       0,
       "5 Main St",
       StreetKind::kStreetWithNumber},
      // The slice starts at a number keyword right before the number.
      {u"No 5 Main St",
       {WT_NUMBER_KW, WT_NUMBER, WT_WORD, WT_STREET_KW},
       0,
       "No 5 Main St",
       StreetKind::kStreetWithNumber},
      // No number: the street alone when it opens the street, follows a
      // separator or a floor or building word; not after another word.
      {u"Main St", {WT_WORD, WT_STREET_KW}, 0, "Main St", StreetKind::kStreetWithoutNumber},
      {u"Tower Main St",
       {WT_BUILDING_KW, WT_WORD, WT_STREET_KW},
       0,
       "Main St",
       StreetKind::kStreetWithoutNumber},
      {u"Room , Main St",
       {WT_WORD, WT_SEPARATOR, WT_WORD, WT_STREET_KW},
       0,
       "Main St",
       StreetKind::kStreetWithoutNumber},
      {u"Tower 7th Main St",
       {WT_BUILDING_KW, WT_ORDINAL, WT_WORD, WT_STREET_KW},
       0,
       "7th Main St",
       StreetKind::kStreetWithoutNumber},
      // A plain-word anchor: house number and name without keyword.
      {u"5 Broadway", {WT_NUMBER, WT_WORD}, 1, "5 Broadway", StreetKind::kNameWithoutKeyword},
      // Two separators in a row end the walk.
      {u"12 , , Main St",
       {WT_NUMBER, WT_SEPARATOR, WT_SEPARATOR, WT_WORD, WT_STREET_KW},
       0,
       "Main St",
       StreetKind::kStreetWithoutNumber},
  };
  for (const TailCase& c : kCases) {
    SCOPED_TRACE(test::Utf8(c.street));
    HandSegment t(c.street, kUS, c.types);
    ASSERT_EQ(t.word_count, static_cast<int>(c.types.size()));
    SearchEngTailStreet(t, t.word_count - 1, c.name_words);
    EXPECT_EQ(t.Slice(), c.slice);
    EXPECT_EQ(t.result.kind, c.kind);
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
  EXPECT_EQ(u.result.kind, StreetKind::kStreetWithoutNumber);
  EXPECT_EQ(u.findings[WT_STREET_KW].word_index, -1);
  EXPECT_EQ(u.findings[WT_LANE_KW].word_index, -1);
}

TEST(SearchEngTailStreet, AKeywordlessFindDoesNotReplaceAnEarlierSlice) {
  HandSegment t(u"5 Broadway", kUS, {WT_NUMBER, WT_WORD});
  t.result = StreetCut{0, 1, StreetKind::kNameBeforeUnitNumber};
  SearchEngTailStreet(t, 1, 1);
  EXPECT_EQ(t.result.start, 0);
  EXPECT_EQ(t.result.length, 1);
  EXPECT_EQ(t.result.kind, StreetKind::kNameBeforeUnitNumber);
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
    EXPECT_EQ(e.kind, StreetKind::kStreetWithNumber);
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
        EXPECT_EQ(e.kind, StreetKind::kNone);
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
