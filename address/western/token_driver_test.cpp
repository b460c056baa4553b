#include "western/token_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/country_codes.h"
#include "address/western.h"
#include "western/english_extractor.h"
#include "western/european_extractor.h"
#include "western/latin_asian_extractor.h"
#include "western/segment_test_support.h"

namespace addr::western {
namespace {

using test::Utf8;

// What the driver handed over in one segment.
struct SegmentCall {
  int first_word;
  int word_count;
  std::vector<Word_Info> words;
  Adr_Type_Info findings;
};

std::vector<SegmentCall> g_calls;
// Optional behaviour of the recording extractor, keyed by call number.
void (*g_on_call)(int call, Segment& segment) = nullptr;

void RecordingExtractor(Segment& segment) {
  EXPECT_FALSE(segment.stop_scan);
  g_calls.push_back({segment.first_word, segment.word_count,
                     std::vector<Word_Info>(segment.words, segment.words + segment.word_count),
                     segment.findings});
  if (g_on_call != nullptr) g_on_call(static_cast<int>(g_calls.size()) - 1, segment);
}

// Runs the driver with the recording extractor; `cut` receives the result
// record the driver returns.
std::vector<SegmentCall> Drive(const std::u16string& street, int country,
                               StreetCut* cut = nullptr) {
  g_calls.clear();
  const StreetCut returned = RunStreetDriver(street.c_str(), country, &RecordingExtractor);
  if (cut != nullptr) *cut = returned;
  g_on_call = nullptr;
  return g_calls;
}

struct ExpectedToken {
  int start;
  int length;
  WordType type;
};

std::vector<ExpectedToken> Tokens(const std::vector<SegmentCall>& calls) {
  std::vector<ExpectedToken> tokens;
  if (calls.empty()) return tokens;
  for (const Word_Info& w : calls.back().words) tokens.push_back({w.start, w.length, w.type});
  return tokens;
}

bool operator==(const ExpectedToken& a, const ExpectedToken& b) {
  return a.start == b.start && a.length == b.length && a.type == b.type;
}
std::ostream& operator<<(std::ostream& out, const ExpectedToken& t) {
  return out << "{" << t.start << "," << t.length << "," << int(t.type) << "}";
}

TEST(StreetDriver, CutsTokensAndTypesThem) {
  struct Case {
    int country;
    std::u16string street;
    std::vector<ExpectedToken> tokens;
  } cases[] = {
      {kUS, u"12 Main St, Springfield",
       {{0, 2, WT_NUMBER}, {3, 4, WT_WORD}, {8, 2, WT_STREET_KW}, {10, 1, WT_SEPARATOR},
        {12, 11, WT_WORD}}},
      // Ordinals: the ending must suit the digit before it; ASCII case does
      // not matter (cards are often printed in capitals).
      {kUS, u"21st", {{0, 4, WT_ORDINAL}}},
      {kUS, u"22nd", {{0, 4, WT_ORDINAL}}},
      {kUS, u"23rd", {{0, 4, WT_ORDINAL}}},
      {kUS, u"4th", {{0, 3, WT_ORDINAL}}},
      {kUS, u"11st", {{0, 4, WT_ORDINAL}}},
      {kUS, u"12th", {{0, 4, WT_ORDINAL}}},
      {kUS, u"2st", {{0, 1, WT_NUMBER}, {1, 2, WT_STREET_KW}}},
      {kUS, u"1ST", {{0, 3, WT_ORDINAL}}},
      {kUS, u"1Th", {{0, 3, WT_ORDINAL}}},
      {kUS, u"69TH", {{0, 4, WT_ORDINAL}}},
      {kUS, u"22ND", {{0, 4, WT_ORDINAL}}},
      {kUS, u"3Rd", {{0, 3, WT_ORDINAL}}},
      {kUS, u"2ST", {{0, 1, WT_NUMBER}, {1, 2, WT_STREET_KW}}},
      {kUS, u"1STS", {{0, 1, WT_NUMBER}, {1, 3, WT_WORD}}},
      // Fullwidth letters are no ordinal ending.
      {kUS, u"1\uFF53\uFF54", {{0, 1, WT_NUMBER}, {1, 2, WT_WORD}}},
      // A number with one letter, a letter with a number.
      {kUS, u"12B", {{0, 3, WT_NUMBER}}},
      {kUS, u"12BC", {{0, 2, WT_NUMBER}, {2, 2, WT_WORD}}},
      {kUS, u"A12", {{0, 3, WT_NUMBER}}},
      {kUS, u"A12-3", {{0, 5, WT_NUMBER}}},
      {kUS, u"AB12", {{0, 2, WT_WORD}, {2, 2, WT_NUMBER}}},
      {kUS, u"12-14", {{0, 5, WT_NUMBER}}},
      {kUS, u"12 14", {{0, 2, WT_NUMBER}, {3, 2, WT_NUMBER}}},
      // Number sign and ordinal sign of the Spanish and Portuguese writing.
      {kES, u"N\u00BA 5", {{0, 2, WT_NUMBER_KW}, {3, 1, WT_NUMBER}}},
      {kES, u"3\u00BA", {{0, 2, WT_FLOOR_NUM}}},
      {kPT, u"2\u00AA", {{0, 2, WT_FLOOR_NUM}}},
      {kMX, u"N\u00BA", {{0, 2, WT_NUMBER_KW}}},
      {kMX, u"3\u00BA", {{0, 1, WT_NUMBER}}},
      {kBR, u"n\u00BA 3\u00BA", {{0, 2, WT_NUMBER_KW}, {3, 1, WT_NUMBER}}},
      {kFR, u"N\u00BA 5", {{0, 1, WT_WORD}, {3, 1, WT_NUMBER}}},
      // Turkish colon after "No" and "Kat" makes no token.
      {kTR, u"Sok. No: 5", {{0, 3, WT_STREET_KW}, {5, 2, WT_NUMBER_KW}, {9, 1, WT_NUMBER}}},
      {kTR, u"Kat: 2", {{0, 3, WT_FLOOR_KW}, {5, 1, WT_NUMBER}}},
      {kTR, u"Gul: 2", {{0, 3, WT_WORD}, {3, 1, WT_SEPARATOR}, {5, 1, WT_NUMBER}}},
      {kTR, u": 2", {{0, 1, WT_SEPARATOR}, {2, 1, WT_NUMBER}}},
      {kFR, u"No: 5", {{0, 2, WT_NUMBER_KW}, {2, 1, WT_SEPARATOR}, {4, 1, WT_NUMBER}}},
      // Separators: always, or only between two spaces.
      {kFR, u"Saint-Denis", {{0, 5, WT_WORD}, {6, 5, WT_WORD}}},
      {kFR, u"Paris - Nord", {{0, 5, WT_WORD}, {6, 1, WT_SEPARATOR}, {8, 4, WT_WORD}}},
      {kFR, u"- Nord", {{2, 4, WT_WORD}}},
      {kFR, u"a \u2013 b . c / d", {{0, 1, WT_WORD}, {2, 1, WT_SEPARATOR}, {4, 1, WT_WORD},
                                    {6, 1, WT_SEPARATOR}, {8, 1, WT_WORD},
                                    {10, 1, WT_SEPARATOR}, {12, 1, WT_WORD}}},
      {kFR, u"a & b(c)*d;e<f=g>h",
       {{0, 1, WT_WORD}, {2, 1, WT_SEPARATOR}, {4, 1, WT_WORD}, {5, 1, WT_SEPARATOR},
        {6, 1, WT_WORD}, {7, 1, WT_SEPARATOR}, {8, 1, WT_SEPARATOR}, {9, 1, WT_WORD},
        {10, 1, WT_SEPARATOR}, {11, 1, WT_WORD}, {12, 1, WT_SEPARATOR}, {13, 1, WT_WORD},
        {14, 1, WT_SEPARATOR}, {15, 1, WT_WORD}, {16, 1, WT_SEPARATOR}, {17, 1, WT_WORD}}},
      {kUS, u"#5 O'Hare", {{1, 1, WT_NUMBER}, {3, 1, WT_WORD}, {5, 4, WT_WORD}}},
      // Accents are folded and capitals lowered before typing.
      {kDE, u"Gro\u00DFe Stra\u00DFe", {{0, 5, WT_WORD}, {6, 6, WT_STREET_KW}}},
      {kDE, u"HAUPTSTRASSE", {{0, 12, WT_STREET_KW}}},
      {kSE, u"V\u00E4g", {{0, 3, WT_STREET_KW}}},
      {kRU, u"\u0423\u041B \u041B\u0435\u043D\u0438\u043D\u0430",
       {{0, 2, WT_STREET_KW}, {3, 6, WT_WORD}}},
      {kRU, u"\u0434 5", {{0, 1, WT_WORD}, {2, 1, WT_NUMBER}}},
      {kUS, u"\u0391\u03B8 street", {{0, 2, WT_WORD}, {3, 6, WT_STREET_KW}}},
      // Fullwidth digits and letters are digits and letters.
      {kUS, u"\uFF11\uFF12 Main", {{0, 2, WT_NUMBER}, {3, 4, WT_WORD}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tokens(Drive(c.street, c.country)), c.tokens) << Utf8(c.street);
  }
}

TEST(StreetDriver, HandsEverySegmentOver) {
  struct Case {
    int country;
    std::u16string street;
    std::vector<std::pair<int, int>> calls;  // first_word, word_count
  } cases[] = {
      {kUS, u"12 Main St, Springfield", {{0, 4}, {4, 5}}},
      {kUS, u"12 Main St", {{0, 3}}},
      // A street ending in spaces hands its last segment over at the last space.
      {kUS, u"12 Main St  ", {{0, 3}}},
      {kUS, u"12 Main St,", {{0, 4}}},
      {kUS, u"12 Main St, ", {{0, 4}, {4, 4}}},
      // The Turkish colon closes no segment, except at the end of the string.
      {kTR, u"Sok. No: 5", {{0, 3}}},
      {kTR, u"Gul Sok. No:", {{0, 3}}},
      {kFR, u"No: 5", {{0, 2}, {2, 3}}},
      {kFR, u",,,", {{0, 1}, {1, 2}, {2, 3}}},
      {kFR, u" - ", {{0, 1}, {1, 1}}},
      {kFR, u"- -", {{0, 0}}},
      {kFR, u"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> calls;
    for (const SegmentCall& call : Drive(c.street, c.country)) {
      calls.emplace_back(call.first_word, call.word_count);
    }
    EXPECT_EQ(calls, c.calls) << Utf8(c.street);
  }
}

TEST(StreetDriver, ReturnsTheResultRecordOfTheLastSegment) {
  g_on_call = [](int call, Segment& segment) {
    if (call == 0) segment.result = {3, 7, StreetKind::kStreetWithoutNumber};
  };
  StreetCut cut;
  Drive(u"12 Main St, Springfield", kUS, &cut);
  EXPECT_EQ(cut.start, 3);
  EXPECT_EQ(cut.length, 7);
  EXPECT_EQ(cut.kind, StreetKind::kStreetWithoutNumber);

  // Without an extractor nothing is found.
  const StreetCut none = RunStreetDriver(u"12 Main St", kUS, nullptr);
  EXPECT_EQ(none.start, -1);
  EXPECT_EQ(none.length, -1);
  EXPECT_EQ(none.kind, StreetKind::kNone);

  // GetStreet leaves the slice of an empty street as the caller set it.
  int start = 5;
  int length = 6;
  GetStreet(u"", start, length, kUS);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(length, 6);
}

TEST(StreetDriver, StopsWhenTheExtractorSaysSo) {
  g_on_call = [](int, Segment& segment) { segment.stop_scan = true; };
  EXPECT_EQ(Drive(u"a, b, c", kTW).size(), 1u);
}

std::u16string Words(int count, const char16_t* separator_after_20 = nullptr) {
  std::u16string street;
  for (int i = 0; i < count; ++i) {
    if (i > 0) street += u' ';
    street += static_cast<char16_t>(u'a' + i % 26);
    street += static_cast<char16_t>(u'a' + i / 26);
    if (i == 19 && separator_after_20 != nullptr) street += separator_after_20;
  }
  return street;
}

TEST(StreetDriver, KeepsTheLastThirtyTwoTokens) {
  // 20 words, a comma, 19 words: 40 tokens.  The first segment records a
  // finding on token 5 and one on token 0.
  g_on_call = [](int call, Segment& segment) {
    if (call == 0) {
      segment.findings[WT_STREET_KW] = {6, 2, 10};
      segment.findings[WT_LANE_KW] = {0, 2, 0};
      segment.result = {6, 5, StreetKind::kStreetWithNumber};
    }
  };
  const std::u16string street = Words(39, u",");
  StreetCut cut;
  const auto calls = Drive(street, kFR, &cut);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first_word, 0);
  EXPECT_EQ(calls[0].word_count, 21);
  // Eight tokens dropped: first_word and the findings' indexes follow.
  EXPECT_EQ(calls[1].word_count, kMaxWords);
  EXPECT_EQ(calls[1].first_word, 21 - 8);
  EXPECT_EQ(calls[1].findings[WT_STREET_KW].word_index, 10 - 8);
  EXPECT_EQ(calls[1].findings[WT_STREET_KW].start, 6);
  EXPECT_EQ(calls[1].findings[WT_LANE_KW].word_index, -1);
  EXPECT_EQ(calls[1].findings[WT_LANE_KW].start, 0);
  EXPECT_EQ(calls[1].findings[WT_FLOOR_KW].word_index, -1);
  // The oldest kept token is the ninth word.
  EXPECT_EQ(calls[1].words.front().start, static_cast<int>(street.find(u"ia")));
  EXPECT_EQ(calls[1].words.back().start, static_cast<int>(street.size()) - 2);
  // The result holds positions, untouched by the drop.
  EXPECT_EQ(cut.start, 6);
  EXPECT_EQ(cut.length, 5);
}

TEST(StreetDriver, FirstWordOfALongSegmentStaysAtZero) {
  const auto calls = Drive(Words(40), kFR);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first_word, 0);
  EXPECT_EQ(calls[0].word_count, kMaxWords);
  EXPECT_EQ(calls[0].words.front().start, 8 * 3);
}

TEST(StreetDriver, LongWordsAreWordsWithoutLookup) {
  struct Case {
    std::u16string street;
    WordType type;
  } cases[] = {
      // 31 units: looked up (a compound ending in "strasse").
      {std::u16string(24, u'x') + u"strasse", WT_STREET_KW},
      // 32 units and more: a plain word.
      {std::u16string(25, u'x') + u"strasse", WT_WORD},
      {std::u16string(4000, u'x') + u"strasse", WT_WORD},
  };
  for (const auto& c : cases) {
    const auto tokens = Tokens(Drive(c.street, kDE));
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].length, static_cast<int>(c.street.size()));
    EXPECT_EQ(tokens[0].type, c.type) << c.street.size();
  }
}

TEST(StreetDriver, LongStreetsStayInsideTheirBuffers) {
  std::u16string long_street;
  while (long_street.size() < 5000) long_street += u"12 Main St, 3-4 Rue X \u2013 ";
  long_street.resize(5000);
  std::u16string separators_only(300, u',');
  for (int country : {kUS, kFR, kDE, kES, kTR, kTW, kJP, kRU, kGR}) {
    for (const std::u16string* street : {&long_street, &separators_only}) // both
      {
      int start = -1;
      int length = -1;
      GetStreet(street->c_str(), start, length, country);
      if (start >= 0) {
        EXPECT_LE(start + length, static_cast<int>(street->size())) << country;
      }
    }
  }
  const auto calls = Drive(separators_only, kFR);
  EXPECT_EQ(calls.size(), separators_only.size());
  EXPECT_EQ(calls.back().first_word, kMaxWords - 1);
}

// Mixed streets from a fixed generator: every country of the western driver
// reports a slice inside the street or none.
TEST(GetStreet, MixedStreetsGiveSlicesInsideTheStreet) {
  // Keywords, numbers, signs and separators of every extractor, glued at random.
  static constexpr const char16_t* kPieces[] = {
      u"rue", u"Strasse", u"Hauptstrasse", u"St", u"Main", u"12", u"5", u"12B", u"21st",
      u"3rd", u"-", u" - ", u"\u2013", u"&", u",", u";", u":", u".", u"/", u"#", u"No",
      u"N\u00BA", u"3\u00BA", u"2\u00AA", u"piano", u"III", u"II", u"etage", u"Kat",
      u"Sokak", u"bus", u"Postfach", u"box", u"C", u"P", u"zza", u"u", u"R", u"Via",
      u"Calle", u"Lane", u"Sec", u"Rd", u"5F", u"Floor", u"Bldg", u"chome", u"ku", u"dong",
      u"ro", u"KM", u"Jalan", u"Blk", u"\u0434", u"\u0443\u043B", u"\u0434\u043E\u043C",
      u"\u00E9t\u00E9", u"\uFF11\uFF12", u"1-2-3", u"NW", u"Suite", u"Ave", u"A", u"b",
  };
  constexpr std::uint32_t kPieceCount = sizeof(kPieces) / sizeof(kPieces[0]);
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  const int countries[] = {kFR, kDE, kIT, kES, kPT, kNL, kSE, kCH, kAT, kFI, kNO, kDK, kID,
                           kBE, kBR, kMX, kHU, kTR, kPL, kRU, kUS, kSG, kCA, kUK, kAU,
                           kTW, kCN, kHK, kJP, kKR, kKP, kIN, kMY};
  for (int round = 0; round < 1500; ++round) {
    std::u16string street;
    const std::uint32_t pieces = next(40);
    for (std::uint32_t i = 0; i < pieces; ++i) {
      street += kPieces[next(kPieceCount)];
      if (next(3) != 0) street += u' ';
    }
    for (int country : countries) {
      int start = -1;
      int slice_length = -1;
      GetStreet(street.c_str(), start, slice_length, country);
      if (start >= 0 && slice_length > 0) {
        ASSERT_LE(start + slice_length, static_cast<int>(street.size()))
            << Utf8(street) << " country " << country;
      }
    }
  }
}

// An address printed in capitals cuts exactly where its lower-case twin does.
// (Direction words are left out: they match only as written, NW but not nw.)
TEST(GetStreet, CapitalOrdinalsCutLikeLowerCaseOnes) {
  const struct {
    int country;
    std::u16string street;
    std::u16string kept;  // what the composed line uses: the slice, or the whole street
  } cases[] = {
      {kUS, u"3849 W 69TH PLACE", u"3849 W 69TH PLACE"},
      {kUS, u"10 W 35TH ST 15TH FLOOR", u"10 W 35TH ST"},
      {kUS, u"707 E MAIN ST 20TH FL", u"707 E MAIN ST"},
      {kUS, u"6811 KENILWORTH AVE 6TH FL", u"6811 KENILWORTH AVE"},
      {kUS, u"1600 PENNSYLVANIA AVE 2ND FL", u"1600 PENNSYLVANIA AVE"},
      {kUS, u"21ST FLOOR, 100 MAIN STREET", u"100 MAIN STREET"},
      {kUK, u"2ND FLOOR, 10 DOWNING STREET", u"10 DOWNING STREET"},
      {kCA, u"1 KING ST 3RD FLOOR", u"1 KING ST"},
  };
  auto lower = [](std::u16string text) {
    for (char16_t& c : text) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
    }
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.street));
    int start = -1, length = -1;
    GetStreet(c.street.c_str(), start, length, c.country);
    const std::u16string twin = lower(c.street);
    int twin_start = -1, twin_length = -1;
    GetStreet(twin.c_str(), twin_start, twin_length, c.country);
    EXPECT_EQ(start, twin_start);
    EXPECT_EQ(length, twin_length);
    const std::u16string kept = start >= 0 && length > 0 ? c.street.substr(start, length) : c.street;
    EXPECT_EQ(Utf8(kept), Utf8(c.kept));
  }
}

// A typographic or fullwidth dash inside a number range joins it like '-';
// a dash between spaces stays a word separator.
TEST(GetStreet, DashStandInsJoinNumberRanges) {
  const struct {
    int country;
    std::u16string street;
    std::u16string kept;
  } cases[] = {
      {kFR, u"12\u201314 rue des \u00C9coles", u"12\u201314 rue des \u00C9coles"},
      {kFR, u"12-14 rue des \u00C9coles", u"12-14 rue des \u00C9coles"},
      {kFR, u"12\uFF0D14 rue des \u00C9coles", u"12\uFF0D14 rue des \u00C9coles"},
      {kUS, u"100\u2013102 Main St, Suite 5", u"100\u2013102 Main St"},
      {kUS, u"100-102 Main St, Suite 5", u"100-102 Main St"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.street));
    int start = -1, length = -1;
    GetStreet(c.street.c_str(), start, length, c.country);
    const std::u16string kept = start >= 0 && length > 0 ? c.street.substr(start, length) : c.street;
    EXPECT_EQ(Utf8(kept), Utf8(c.kept));
  }
  // The tokens: one number for the range, a separator for a dash between spaces.
  EXPECT_EQ(Tokens(Drive(u"12\u201314", kFR)), (std::vector<ExpectedToken>{{0, 5, WT_NUMBER}}));
  EXPECT_EQ(Tokens(Drive(u"12 \u2013 14", kFR)),
            (std::vector<ExpectedToken>{{0, 2, WT_NUMBER}, {3, 1, WT_SEPARATOR}, {5, 2, WT_NUMBER}}));
}

TEST(ExtractorForCountry, ChoosesByCountryAndScript) {
  const SegmentExtractor european = &GetEupStreet;
  const SegmentExtractor english = &GetRealEngStreet;
  const SegmentExtractor asian = &CutFrontENGStreet;
  for (int c : {kFR, kDE, kIT, kES, kPT, kNL, kSE, kCH, kAT, kFI, kNO, kDK, kID, kBE, kBR, kMX,
                kHU, kTR, kPL}) {
    EXPECT_EQ(ExtractorForCountry(c, false), european) << c;
  }
  for (int c : {kUS, kSG, kCA, kUK, kAU}) EXPECT_EQ(ExtractorForCountry(c, true), english) << c;
  for (int c : {kTW, kCN, kHK, kJP, kKR, kKP, kIN, kMY}) {
    EXPECT_EQ(ExtractorForCountry(c, false), asian) << c;
  }
  EXPECT_EQ(ExtractorForCountry(kRU, true), european);
  EXPECT_EQ(ExtractorForCountry(kRU, false), english);
  for (int c : {int{kGR}, IndexOf(u"IE"), -1, 0, kCountryCount - 1}) {
    EXPECT_EQ(ExtractorForCountry(c, false), nullptr) << c;
  }
}

TEST(GetStreet, RussianStreetsGoByScript) {
  // The European extractor finds "ул Ленина 5"; the same street in Latin
  // letters goes to the English extractor.
  int start = -1;
  int length = -1;
  GetStreet(u"\u0443\u043B \u041B\u0435\u043D\u0438\u043D\u0430 5, \u043A\u0432 3", start,
            length, kRU);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 11);
}

TEST(RemoveNo, MovesTheSliceToTheHouseNumber) {
  struct Case {
    std::u16string street;
    int start_in;
    int length_in;
    int start_out;
    int length_out;
  } cases[] = {
      {u"Taipei, no. 5, Lane 3", 8, 13, 12, 9},
      {u"Taipei, No. 5, Lane 3", 8, 13, 8, 13},  // written case counts
      {u"no 8 Alley 2", -1, -1, 3, 9},
      {u"number 8", -1, -1, 7, 1},
      {u"lot12", -1, -1, 3, 2},
      {u"5 no 8", -1, -1, -1, -1},               // a digit before any word stops
      {u"Zhongshan no 8", -1, -1, -1, -1},       // a first word that is no keyword stops
      {u"no no 8", -1, -1, -1, -1},              // a second word stops
      {u"no, - 8", 0, 7, 6, 1},
      {u"", -1, -1, -1, -1},
      {u"no", -1, -1, -1, -1},
      // A letter run of 32 units is looked up and is no keyword.
      {std::u16string(32, u'n') + u" 8", -1, -1, -1, -1},
      // A longer run is not looked up; it only counts as a word.
      {std::u16string(33, u'n') + u" 8", -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    int start = c.start_in;
    int length = c.length_in;
    RemoveNo(c.street.c_str(), c.street.c_str() + c.street.size() - 1, start, length);
    EXPECT_EQ(start, c.start_out) << Utf8(c.street);
    EXPECT_EQ(length, c.length_out) << Utf8(c.street);
  }
}

}  // namespace
}  // namespace addr::western
