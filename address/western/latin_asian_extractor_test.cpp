// The Latin-script Asian extractor, run through the western driver so that the
// tokens are the driver's own; each case gives the slice after the last
// segment and the kind of find the result record holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "western/latin_asian_extractor.h"
#include "western/segment_test_support.h"

namespace addr::western {
namespace {

using test::Extract;
using test::HandSegment;
using test::Repeat;

struct FrontCase {
  const char* country;
  const char16_t* street;
  const char* slice;  // "" = nothing found (-1, -1)
  StreetKind kind;
};

void ExpectCases(const FrontCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const FrontCase& c = cases[i];
    const std::u16string street = c.street;
    SCOPED_TRACE(std::string(c.country) + " '" + test::Utf8(street) + "'");
    const test::Extraction e = Extract(street, c.country, &CutFrontENGStreet);
    EXPECT_EQ(e.slice, c.slice);
    EXPECT_EQ(e.kind, c.kind);
    if (c.slice[0] == 0) {
      EXPECT_EQ(e.start, -1);
      EXPECT_EQ(e.length, -1);
    } else {
      EXPECT_EQ(e.start + e.length, static_cast<int>(street.size()));
    }
  }
}

TEST(CutFrontENGStreet, FindsWhereTheUsablePartBegins) {
  static const FrontCase kCases[] = {
      {"TW", u"No. 12, Zhongshan Rd.", "No. 12, Zhongshan Rd.", StreetKind::kStreetWithNumber},
      {"TW", u"5F, No. 12, Lane 3, Sec. 2, Zhongshan Rd., Taipei",
       "No. 12, Lane 3, Sec. 2, Zhongshan Rd., Taipei", StreetKind::kStreetWithoutNumber},
      {"TW", u"12F-3, No. 7, Xinyi Rd., Sec. 5", "No. 7, Xinyi Rd., Sec. 5",
       StreetKind::kStreetWithNumber},
      {"TW", u"Rm 5, 3F, No. 100, Nanjing E. Rd.", "No. 100, Nanjing E. Rd.",
       StreetKind::kStreetWithNumber},
      {"TW", u"Lane 5, Alley 3, No. 7", "5, Alley 3, No. 7", StreetKind::kStreetWithoutNumber},
      {"CN", u"Room 501, No. 8 Jianguo Road", "No. 8 Jianguo Road", StreetKind::kStreetWithNumber},
      {"HK", u"Flat A, 12/F, 88 Nathan Road", "88 Nathan Road", StreetKind::kStreetWithNumber},
      // The slice is written again by the house number at the same start, so
      // the candidate after the separator is dropped.
      {"JP", u"3F, 1-2-3 Ginza, Chuo-ku", "1-2-3 Ginza, Chuo-ku", StreetKind::kStreetWithNumber},
      {"JP", u"Mori Bldg 5F, 6-10-1 Roppongi", "6-10-1 Roppongi", StreetKind::kBlockNumber},
      {"JP", u"5 Ginza 1 chome", "5 Ginza 1 chome", StreetKind::kStreetWithNumber},
      {"JP", u"Tokyo, Chuo 1 chome", "Chuo 1 chome", StreetKind::kStreetWithNumber},
      {"KR", u"3F, 123 Teheran-ro, Gangnam-gu", "123 Teheran-ro, Gangnam-gu",
       StreetKind::kStreetWithNumber},
      {"KR", u"5 Yeoksam dong, Gangnam-gu", "5 Yeoksam dong, Gangnam-gu",
       StreetKind::kStreetWithNumber},
      {"KR", u"Yeoksam-dong 123", "", StreetKind::kNone},
      {"IN", u"Flat 3, 12 MG Road, Bangalore", "12 MG Road, Bangalore",
       StreetKind::kStreetWithNumber},
      {"IN", u"2nd Floor, 45 Park Street", "45 Park Street", StreetKind::kStreetWithNumber},
      {"IN", u"12th KM, Mysore Road", "12th KM, Mysore Road", StreetKind::kStreetWithNumber},
      {"MY", u"No 12, Jalan 3/4, Taman Maju", "No 12, Jalan 3/4, Taman Maju",
       StreetKind::kStreetWithNumber},
      {"MY", u"Level 3, 12 Jalan Ampang", "12 Jalan Ampang", StreetKind::kStreetWithNumber},
  };
  ExpectCases(kCases, std::size(kCases));
}

// Behaviour beyond the worked examples, each row chosen for one rule.
TEST(CutFrontENGStreet, EdgeCasesOfTheRules) {
  static const FrontCase kCases[] = {
      // Once the house number is found, later segments are not looked at.
      {"TW", u"No. 12, Zhongshan Rd., 5F", "No. 12, Zhongshan Rd., 5F",
       StreetKind::kStreetWithNumber},
      // A keyword without a number before it finds nothing.
      {"TW", u"Zhongshan Rd., Taipei", "", StreetKind::kNone},
      {"KR", u"Teheran-ro 123", "", StreetKind::kNone},
      // A building phrase before a separator moves the start past it.
      {"TW", u"Taipei 101 Tower, No. 7, Xinyi Rd.", "No. 7, Xinyi Rd.",
       StreetKind::kStreetWithNumber},
      {"CN", u"Jinmao Tower, 88 Century Ave", "88 Century Ave", StreetKind::kStreetWithNumber},
      // A building number counts only at the start of the street or a segment.
      {"CN", u"Bldg 5, Century", " Century", StreetKind::kAfterPhraseNumber},
      {"CN", u"Jin Bldg 5, Century", "", StreetKind::kNone},
      // India: a one-letter block before the number; a plain word beyond a
      // separator closes the name.
      {"IN", u"A 12, MG Road", "A 12, MG Road", StreetKind::kStreetWithNumber},
      {"IN", u"Near Temple, MG Road", "MG Road", StreetKind::kStreetWithNumber},
      // Japan: block numbers of two to four groups, never at token 0.
      {"JP", u"Roppongi 6-10-1", "6-10-1", StreetKind::kBlockNumber},
      {"JP", u"1-2-3 Ginza", "", StreetKind::kNone},
      {"JP", u"Roppongi 1-2-3-4-5", "", StreetKind::kNone},
  };
  ExpectCases(kCases, std::size(kCases));
}

// Results that look odd but are what the rules give; kept on purpose.
TEST(CutFrontENGStreet, ResultsThatLookOddButFollowTheRules) {
  static const FrontCase kCases[] = {
      // A slice that advances past a separator starts at the unit after it.
      {"JP", u"3F, Tokyo", " Tokyo", StreetKind::kAfterFloorPhrase},
      {"TW", u"5F, Taipei", " Taipei", StreetKind::kAfterFloorPhrase},
      // The candidate of the area-keyword walk is taken without comparing it
      // with the slice, so here the start moves left, from '1-2' to 'Ginza'.
      {"JP", u"X, Ginza 1-2 ku", "Ginza 1-2 ku", StreetKind::kStreetWithNumber},
  };
  ExpectCases(kCases, std::size(kCases));
}

// A floor phrase at the very end moves the start to the end of the street: the
// slice is empty, which the composer reads as "use the whole street", and an
// earlier find (here the block number 1-2-3) is given up.
TEST(CutFrontENGStreet, FloorPhraseAtTheEndLeavesAnEmptySlice) {
  struct EndCase {
    const char* country;
    const char16_t* street;
  };
  static const EndCase kCases[] = {
      {"TW", u"Taipei 3F"},
      {"JP", u"Ginza 1-2-3, 5F"},
      {"KR", u"Seoul 12f"},
  };
  for (const EndCase& c : kCases) {
    const std::u16string street = c.street;
    SCOPED_TRACE(test::Utf8(street));
    const test::Extraction e = Extract(street, c.country, &CutFrontENGStreet);
    EXPECT_EQ(e.start, static_cast<int>(street.size()));
    EXPECT_EQ(e.length, 0);
    EXPECT_EQ(e.kind, StreetKind::kAfterFloorPhrase);
  }
}

// ---- Hand-made token lists for rules the driver cannot reach --------------------------

struct HandCase {
  StreetCut preset;
  const char* slice;
  StreetKind kind;
};

// "chome" with only plain words and separators before it: the walk runs past
// token 0 and there is no token to compare the existing slice with.  The
// candidate is taken when there is no slice yet or the slice starts at or
// before the candidate, so the start never moves left.
TEST(CutFrontENGStreet, BlockKeywordWalkPastTheFirstToken) {
  const HandCase kCases[] = {
      {StreetCut{}, "Ginza 1 chome", StreetKind::kStreetWithNumber},
      {StreetCut{0, 15, StreetKind::kAfterFloorPhrase}, "Ginza 1 chome",
       StreetKind::kStreetWithNumber},
      {StreetCut{2, 13, StreetKind::kAfterFloorPhrase}, "Ginza 1 chome",
       StreetKind::kStreetWithNumber},
      {StreetCut{8, 7, StreetKind::kAfterFloorPhrase}, "1 chome", StreetKind::kAfterFloorPhrase},
  };
  for (const HandCase& c : kCases) {
    SCOPED_TRACE(c.preset.start);
    HandSegment t(u", Ginza 1 chome", kJP, {WT_SEPARATOR, WT_WORD, WT_NUMBER, WT_STREET_KW});
    t.result = c.preset;
    CutFrontENGStreet(t);
    EXPECT_EQ(t.Slice(), c.slice);
    EXPECT_EQ(t.result.kind, c.kind);
    EXPECT_FALSE(t.stop_scan);
  }
}

// The Malaysian keyword-first street ends the scan only when the counter found
// name words; a street keyword without any leaves an earlier find alone.
TEST(CutFrontENGStreet, MalaysianStreetKeywordWithoutNameWordsDoesNotStop) {
  HandSegment t(u"Jalan , ,", kMY, {WT_STREET_KW, WT_SEPARATOR, WT_SEPARATOR});
  t.result = StreetCut{0, 5, StreetKind::kStreetWithoutNumber};
  CutFrontENGStreet(t);
  EXPECT_FALSE(t.stop_scan);
  EXPECT_EQ(t.result.start, 0);
  EXPECT_EQ(t.result.length, 5);
  EXPECT_EQ(t.result.kind, StreetKind::kStreetWithoutNumber);
}

TEST(CutFrontENGStreet, FloorTokensAndFloorPhrasesAreRecorded) {
  HandSegment t(u"12f 3 , 12EF", kTW, {WT_NUMBER, WT_NUMBER, WT_SEPARATOR, WT_NUMBER});
  CutFrontENGStreet(t);
  EXPECT_EQ(t.words[0].type, WT_FLOOR_KW);  // 12f
  EXPECT_EQ(t.words[3].type, WT_NUMBER);    // 12EF: a letter before the F
  // "12f 3" is one floor phrase, recorded on the number after the floor token.
  EXPECT_EQ(t.findings[WT_FLOOR_KW].start, 0);
  EXPECT_EQ(t.findings[WT_FLOOR_KW].length, 5);
  EXPECT_EQ(t.findings[WT_FLOOR_KW].word_index, 1);
  // The separator after the floor number moves the slice past it (a number kind).
  EXPECT_EQ(t.result.start, 7);
  EXPECT_EQ(t.result.kind, StreetKind::kAfterPhraseNumber);
  EXPECT_FALSE(t.stop_scan);
}

// ---- Robustness -------------------------------------------------------------------------

TEST(CutFrontENGStreet, LongStreetsKeepTheirLastThirtyTwoTokens) {
  static const FrontCase kCases[] = {
      {"TW", nullptr, "No. 12, Zhongshan Rd.", StreetKind::kStreetWithNumber},
      {"KR", nullptr, "5 Yeoksam dong", StreetKind::kStreetWithNumber},
      {"IN", nullptr, "12 MG Road", StreetKind::kStreetWithNumber},
  };
  for (const FrontCase& c : kCases) {
    for (const std::u16string& front : {Repeat(u"word ", 40), Repeat(u"3F, ", 40),
                                        Repeat(u",", 60) + u" "}) {
      const std::u16string street = front + std::u16string(c.country[0] == 'T'
                                                                 ? u"No. 12, Zhongshan Rd."
                                                             : c.country[0] == 'K'
                                                                 ? u"5 Yeoksam dong"
                                                                 : u"12 MG Road");
      SCOPED_TRACE(std::string(c.country) + " '" + test::Utf8(street.substr(0, 30)) + "'");
      const test::Extraction e = Extract(street, c.country, &CutFrontENGStreet);
      EXPECT_EQ(e.slice, c.slice);
      EXPECT_EQ(e.kind, c.kind);
    }
  }
}

// Pseudo-random streets from typical pieces: every slice lies inside the
// street and runs to its end.
TEST(CutFrontENGStreet, EverySliceRunsToTheEndOfTheStreet) {
  test::StreetGenerator streets(12345, {
      u"No.", u"12", u"3F", u"12f", u"Lane", u"Alley", u"Sec.", u"Rd.", u"Road", u"chome",
      u"ku", u"dong", u"ro", u"Jalan", u"Bldg", u"Tower", u"Floor", u"Room", u"1-2-3",
      u"A", u"KM", u"12th", u"&", u",", u" - ", u"#", u"Taipei", u"1/2", u"\uFF11\uFF12",
  });
  for (int round = 0; round < 400; ++round) {
    const std::u16string street = streets.Next();
    for (const char* country : {"TW", "CN", "HK", "JP", "KR", "KP", "IN", "MY"}) {
      SCOPED_TRACE(std::string(country) + " '" + test::Utf8(street) + "'");
      const test::Extraction e = Extract(street, country, &CutFrontENGStreet);
      if (e.start < 0) continue;
      EXPECT_LE(e.start, static_cast<int>(street.size()));
      EXPECT_EQ(e.start + e.length, static_cast<int>(street.size()));
    }
  }
}

}  // namespace
}  // namespace addr::western
