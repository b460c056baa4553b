/*
 * Exercises the street keyword functions on token lists written by hand, with token types chosen
 * per row rather than derived from the text. A typical row holds a country, the street text, its
 * tokens and the anchor index; a loop builds a fresh HandSegment from it, makes one call and
 * compares the outputs. In the number tests the name word count and separator index, which the
 * counters put out, are written into the rows, so a change in a counter does not disturb them.
 * Outcomes are read from the result record and from two findings entries: WT_STREET_KW for a
 * street with number, WT_LANE_KW for one without.
 */
#include <gtest/gtest.h>

#include "western/keyword_searches.h"

#include "address/country_codes.h"
#include "western/segment_test_support.h"

namespace addr::western {
namespace {

using test::HandSegment;
using test::Tok;
using test::Utf8;

// Short names keep a row readable next to its street text. Because types are set by hand, the same
// word can be given either type: Hauptstrasse appears once as K and once as W below to show that
// the type decides whether its ending is looked up.
constexpr auto W = WT_WORD;
constexpr auto N = WT_NUMBER;
constexpr auto S = WT_SEPARATOR;
constexpr auto K = WT_STREET_KW;

// The punctuation that turns a letter into an abbreviation is not in the token, so the function
// has to look at the street text around it: C counts as a street keyword in Spain before a slash,
// but not before a dot. The rules depend on the country, so the table pairs hits with the same
// text under another country, as with "C/ Mayor" for Spain and France.
TEST(OtherStreetWord, RecognisesAbbreviationsAndCompounds) {
  // The Italian forms span two tokens: "P.zza" is P followed by zza, and the first one is
  // re-typed. Letter case and the full ending matter there, since "p.zza" and "P.zz" stay words,
  // while the Spanish and Portuguese rows take a small c and the Hungarian ones both u and U.
  struct Case {
    int country;
    std::u16string street;
    std::vector<Tok> tokens;
    // Token to re-type. It is 1 in the rows with "u.", where the abbreviation follows the name
    // instead of opening the street.
    int index;
    // Type expected after the call; the type going in is taken from the token list.
    WordType type;
    // Expected to be 1 only when the keyword is the ending of a longer word: Hauptstrasse gives 1,
    // Straße, which is the whole keyword, gives 0.
    int tail_match;
  } cases[] = {
      {kES, u"C/ Mayor 5", {{u"C", W}, {u"Mayor", W}, {u"5", N}}, 0, K, 0},
      {kMX, u"c\\ Mayor", {{u"c", W}, {u"Mayor", W}}, 0, K, 0},
      {kES, u"P\u00BA Prado", {{u"P", W}, {u"Prado", W}}, 0, K, 0},
      {kES, u"C. Mayor", {{u"C", W}, {u"Mayor", W}}, 0, W, 0},
      {kFR, u"C/ Mayor", {{u"C", W}, {u"Mayor", W}}, 0, W, 0},
      {kES, u"CC/ Mayor", {{u"CC", W}, {u"Mayor", W}}, 0, W, 0},
      {kPT, u"R. Augusta 10", {{u"R", W}, {u"Augusta", W}, {u"10", N}}, 0, K, 0},
      {kBR, u"c. Augusta", {{u"c", W}, {u"Augusta", W}}, 0, K, 0},
      {kPT, u"R/ Augusta", {{u"R", W}, {u"Augusta", W}}, 0, W, 0},
      {kHU, u"F\u0151 u. 3", {{u"F\u0151", W}, {u"u", W}, {u"3", N}}, 1, K, 0},
      {kHU, u"F\u0151 U. 3", {{u"F\u0151", W}, {u"U", W}, {u"3", N}}, 1, K, 0},
      {kDE, u"F\u0151 u. 3", {{u"F\u0151", W}, {u"u", W}, {u"3", N}}, 1, W, 0},
      {kIT, u"P.zza Navona 2", {{u"P", W}, {u"zza", W}, {u"Navona", W}, {u"2", N}}, 0, K, 0},
      {kIT, u"C.na Rossa", {{u"C", W}, {u"na", W}, {u"Rossa", W}}, 0, K, 0},
      {kIT, u"V.le Roma", {{u"V", W}, {u"le", W}, {u"Roma", W}}, 0, K, 0},
      {kIT, u"C.so Italia", {{u"C", W}, {u"so", W}, {u"Italia", W}}, 0, K, 0},
      {kIT, u"p.zza Navona", {{u"p", W}, {u"zza", W}, {u"Navona", W}}, 0, W, 0},
      {kIT, u"P.zz Navona", {{u"P", W}, {u"zz", W}, {u"Navona", W}}, 0, W, 0},
      {kIT, u"P.zza", {{u"P", W}}, 0, W, 0},  // the second word is not in the list
      {kES, u"P.zza Navona", {{u"P", W}, {u"zza", W}, {u"Navona", W}}, 0, W, 0},
      // Compound street names report their ending.
      {kDE, u"Hauptstrasse 5", {{u"Hauptstrasse", K}, {u"5", N}}, 0, K, 1},
      {kDE, u"Stra\u00DFe 5", {{u"Stra\u00DFe", K}, {u"5", N}}, 0, K, 0},
      {kNL, u"Kalverstraat", {{u"Kalverstraat", K}}, 0, K, 1},
      {kDE, u"Hauptstrasse", {{u"Hauptstrasse", W}}, 0, W, 0},  // only street keywords are looked up
  };
  for (auto& c : cases) {
    HandSegment seg(c.street, c.country, c.tokens);
    // A copy goes in, as the function reports the new type through its reference parameter.
    WordType type = seg.words[c.index].type;
    int tail_match = 0;
    OtherStreetWord(seg, c.index, type, tail_match);
    EXPECT_EQ(type, c.type) << Utf8(c.street);
    EXPECT_EQ(tail_match, c.tail_match) << Utf8(c.street);
    // The list entry has to keep its old type in these rows even when the copy was changed to a
    // street keyword, so a caller must use the returned type and not read the list again.
    EXPECT_EQ(seg.words[c.index].type, c.tokens[c.index].type) << Utf8(c.street);
  }
}

// Unlike the abbreviations above, this re-typing is also written into the token list, so later
// reads of the list see a number keyword. It depends on the following token, which has to be a
// number.
TEST(OtherStreetWord, RussianDomBecomesANumberKeywordInTheList) {
  HandSegment before_number(u"\u0434 5", kRU, {{u"\u0434", W}, {u"5", N}});
  WordType type = W;
  int tail_match = 0;
  OtherStreetWord(before_number, 0, type, tail_match);
  EXPECT_EQ(type, WT_NUMBER_KW);
  EXPECT_EQ(before_number.words[0].type, WT_NUMBER_KW);

  HandSegment before_word(u"\u0434 \u0430", kRU, {{u"\u0434", W}, {u"\u0430", W}});
  // The call before left WT_NUMBER_KW in this variable, so it has to be set back to the token's
  // own type.
  type = W;
  OtherStreetWord(before_word, 0, type, tail_match);
  EXPECT_EQ(type, W);
  EXPECT_EQ(before_word.words[0].type, W);

  // With no token after it, the letter has nothing to be judged by and stays a word; the lookahead
  // has to respect the end of the list.
  HandSegment last(u"\u0434", kRU, {{u"\u0434", W}});
  type = W;
  OtherStreetWord(last, 0, type, tail_match);
  EXPECT_EQ(last.words[0].type, W);
}

// Row shared by the two counter tests. The last two fields are expected outputs, and -1 as
// separator index means that the count met no separator.
struct CounterCase {
  const char* name;
  int country;
  std::u16string street;
  // Separators are tokens of their own and take up an index, so both kw_index and separator_index
  // count them.
  std::vector<Tok> tokens;
  int kw_index;
  int name_words;
  int separator_index;
};

// The count covers tokens and not just words: numbers inside a name and an ampersand between words
// are included, while a passed comma is not. "Calle Mayor, Centro" therefore gives 2 with the
// comma at index 2, but "rue Pierre & Marie" gives 3 and no separator.
TEST(SearchHeadStreet, CountsTheNameAfterTheKeyword) {
  // What follows a number decides its role. In "Via 4 Novembre 10" the 4 stands before a long word
  // and counts, the 10 ends the name, giving 2. In "Calle Mayor 12 B" the one-letter B marks 12 as
  // a house number, giving 1, yet in "Calle 2 B" nothing has been counted before the 2, so both
  // tokens count. Country changes this too: "Calle 5 10" gives 1 in Mexico, "Jalan 3 4" gives 2 in
  // Malaysia.
  const CounterCase cases[] = {
      {"rue de la Paix", kFR, u"12 rue de la Paix",
       {{u"12", N}, {u"rue", K}, {u"de", W}, {u"la", W}, {u"Paix", W}}, 1, 3, -1},
      {"stops at a number before a one-letter word", kES, u"Calle Mayor 12 B",
       {{u"Calle", K}, {u"Mayor", W}, {u"12", N}, {u"B", W}}, 0, 1, -1},
      {"a number before a longer word is a name word", kIT, u"Via 4 Novembre 10",
       {{u"Via", K}, {u"4", N}, {u"Novembre", W}, {u"10", N}}, 0, 2, -1},
      {"a number before a one-letter word opens the name", kES, u"Calle 2 B",
       {{u"Calle", K}, {u"2", N}, {u"B", W}}, 0, 2, -1},
      {"one separator is passed", kES, u"Calle Mayor, Centro",
       {{u"Calle", K}, {u"Mayor", W}, {u",", S}, {u"Centro", W}}, 0, 2, 2},
      {"a second separator stops", kES, u"Calle, Mayor, Centro",
       {{u"Calle", K}, {u",", S}, {u"Mayor", W}, {u",", S}, {u"Centro", W}}, 0, 1, 1},
      {"ampersand before a word", kFR, u"rue Pierre & Marie",
       {{u"rue", K}, {u"Pierre", W}, {u"&", S}, {u"Marie", W}}, 0, 3, -1},
      {"floor keyword without number", kES, u"Calle Piso Alto",
       {{u"Calle", K}, {u"Piso", WT_FLOOR_KW}, {u"Alto", W}}, 0, 2, -1},
      {"floor keyword with number", kES, u"Calle Piso 2",
       {{u"Calle", K}, {u"Piso", WT_FLOOR_KW}, {u"2", N}}, 0, 0, -1},
      {"second keyword while nothing found", kFR, u"rue Route",
       {{u"rue", K}, {u"Route", K}}, 0, 1, -1},
      {"Mexico: number right after the keyword", kMX, u"Calle 5 10",
       {{u"Calle", K}, {u"5", N}, {u"10", N}}, 0, 1, -1},
      {"Malaysia: numbers", kMY, u"Jalan 3 4",
       {{u"Jalan", K}, {u"3", N}, {u"4", N}}, 0, 2, -1},
  };
  for (const auto& c : cases) {
    HandSegment seg(c.street, c.country, c.tokens);
    int name_words = 0;
    // Starts from -1 because 0 is a valid token index and could not stand for "no separator".
    int separator_index = -1;
    SearchHeadStreet(seg, c.kw_index, name_words, separator_index);
    EXPECT_EQ(name_words, c.name_words) << c.name;
    EXPECT_EQ(separator_index, c.separator_index) << c.name;
  }
}

// The backward count treats a separator differently from the forward one: it records its index but
// does not count the words behind it. "Berlin, Alte Strasse" gives 1 with the comma at index 1,
// where the forward count would have gone on past one comma.
TEST(SearchTailStreet, CountsTheNameBeforeTheKeyword) {
  // With adjacent separators the one nearest to the anchor is reported. In "a,;b street" the walk
  // counts b, meets the semicolon at index 2 and stops, so the result is 1 and 2. In "a,;street"
  // it meets the same semicolon at once, so the count is 0. In "12 Main Street" the leading 12 is
  // left out of the name, but in "Am 12 Weg" the 12 follows a longer word and counts.
  const CounterCase cases[] = {
      {"Main Street", kUS, u"12 Main Street", {{u"12", N}, {u"Main", W}, {u"Street", K}}, 2, 1,
       -1},
      {"number keyword counts", kDE, u"Nr Haupt Strasse",
       {{u"Nr", WT_NUMBER_KW}, {u"Haupt", W}, {u"Strasse", K}}, 2, 2, -1},
      {"a number after a long word counts", kDE, u"Am 12 Weg",
       {{u"Am", W}, {u"12", N}, {u"Weg", K}}, 2, 2, -1},
      {"words behind a separator are not counted", kDE, u"Berlin, Alte Strasse",
       {{u"Berlin", W}, {u",", S}, {u"Alte", W}, {u"Strasse", K}}, 3, 1, 1},
      {"two adjacent separators stop at the second", kDE, u"a,;b street",
       {{u"a", W}, {u",", S}, {u";", S}, {u"b", W}, {u"street", K}}, 4, 1, 2},
      {"adjacent separators right before the anchor", kDE, u"a,;street",
       {{u"a", W}, {u",", S}, {u";", S}, {u"street", K}}, 3, 0, 2},
      {"ampersand joins words", kDE, u"Pierre & Marie Weg",
       {{u"Pierre", W}, {u"&", S}, {u"Marie", W}, {u"Weg", K}}, 3, 3, -1},
  };
  for (const auto& c : cases) {
    HandSegment seg(c.street, c.country, c.tokens);
    int name_words = 0;
    int separator_index = -1;
    SearchTailStreet(seg, c.kw_index, name_words, separator_index);
    EXPECT_EQ(name_words, c.name_words) << c.name;
    EXPECT_EQ(separator_index, c.separator_index) << c.name;
    // This counter may stretch an earlier street, so it takes a writable segment. No street was
    // found before in these rows, and the result has to stay empty, shown by a start of -1.
    EXPECT_EQ(seg.result.start, -1) << c.name;
  }
}

// Covers the side effect of the backward counter: a street whose keyword is the token right before
// the anchor is stretched to take in the anchor.
TEST(SearchTailStreet, JoinsTheStreetFoundOnThePreviousKeyword) {
  // Offsets used below: "5 Rue" covers 0 to 4, "Haute" starts at 6 and is 5 long, and the last
  // "Rue" starts at 12.
  HandSegment seg(u"5 Rue Haute Rue", kFR,
                  {{u"5", N}, {u"Rue", K}, {u"Haute", K}, {u"Rue", K}});
  // The earlier street is anchored on token 1, directly before the anchor 2 used in the call. Its
  // entry and the result both describe the slice "5 Rue".
  seg.findings[WT_STREET_KW] = {0, 5, 1};
  seg.result = {0, 5, StreetKind::kStreetWithNumber};
  int name_words = 0;
  int separator_index = -1;
  SearchTailStreet(seg, 2, name_words, separator_index);
  // The slice keeps its start at 0 and now ends behind "Haute", at 6 + 5 = 11.
  EXPECT_EQ(seg.result.length, 11);
  // The findings entry does not grow with the result. It moves to the anchor alone, so its slice
  // and word index describe "Haute" and the next keyword can be joined in turn.
  EXPECT_EQ(seg.findings[WT_STREET_KW].start, 6);
  EXPECT_EQ(seg.findings[WT_STREET_KW].length, 5);
  EXPECT_EQ(seg.findings[WT_STREET_KW].word_index, 2);

  // Anchored elsewhere: nothing joins.
  seg.findings[WT_STREET_KW] = {0, 5, 0};
  // The first call stretched the result to 11, so it is put back to 5 to make a second stretch
  // visible. The entry now names token 0, which is not the token before anchor 3.
  seg.result = {0, 5, StreetKind::kStreetWithNumber};
  SearchTailStreet(seg, 3, name_words, separator_index);
  EXPECT_EQ(seg.result.length, 5);
}

// A number search's outcome: the result slice as text, its type, and the
// findings entries of a street with and without number (slice text and word index).
struct NumberCase {
  const char* name;
  int country;
  std::u16string street;
  std::vector<Tok> tokens;
  // This and the next two fields are the arguments of the search. They need not match what a
  // counter would return: "Calle Mayor Alto Bajo 7" passes a count of 1 so that Alto and Bajo lie
  // beyond the name and the walk has to deal with them.
  int kw_index;
  int name_words;
  int separator_index;
  // Expected text of the result slice; empty together with kNone means that the search wrote no
  // street.
  std::u16string slice;
  StreetKind kind;
  // Word index expected under WT_STREET_KW, or -1 if that entry is unset. Three of the searches
  // store the keyword's index, but SearchHeadStrHeadNum stores the number's: "no 12 rue Foch"
  // expects 1, the token 12, although the keyword is token 2.
  int with_number_word_index;
  // The same for WT_LANE_KW, the entry used for a street without number. At most one of the two
  // indexes is set in a row, since a search records one kind of street or none.
  int without_number_word_index;
};

using NumberSearch = void (*)(Segment&, int, int, int);

// Takes the search as a function pointer, which works because the four share one signature. Each
// row gets its own segment, so an entry left by one row cannot satisfy the next.
void RunNumberCases(NumberSearch search, const std::vector<NumberCase>& cases) {
  for (const auto& c : cases) {
    HandSegment seg(c.street, c.country, c.tokens);
    search(seg, c.kw_index, c.name_words, c.separator_index);
    EXPECT_EQ(seg.Slice(), Utf8(c.slice)) << c.name;
    EXPECT_EQ(seg.result.kind, c.kind) << c.name;
    EXPECT_EQ(seg.findings[WT_STREET_KW].word_index, c.with_number_word_index) << c.name;
    // Both entries are checked in every row, so writing a street under the wrong kind fails even
    // if the slice is right.
    EXPECT_EQ(seg.findings[WT_LANE_KW].word_index, c.without_number_word_index) << c.name;
    // A street with number has to have the same slice in its findings entry as in the result
    // record. For a street without number only the word index is compared.
    if (c.with_number_word_index >= 0) {
      EXPECT_EQ(seg.findings[WT_STREET_KW].start, seg.result.start) << c.name;
      EXPECT_EQ(seg.findings[WT_STREET_KW].length, seg.result.length) << c.name;
    }
  }
}

// The walk begins behind the name, at kw_index + name_words + 1. If it finds no number, the street
// is still recorded without one, but only when the keyword opens the text or follows a separator:
// "Madrid, Calle Mayor" is accepted, "Casa Calle Mayor" gives nothing. An anchor that is not typed
// as a street keyword gives nothing even at the start.
TEST(SearchHeadStrTailNum, FindsTheNumberAfterTheName) {
  // In "Calle Mayor 12 B" the walk starts at token 0 + 1 + 1 = 2, finds 12 and takes in the single
  // letter behind it. A range is taken whole, but in "12 - 14 piso" the 14 belongs to the floor
  // keyword, so the slice ends at 12. One plain word and a number keyword may lie between name and
  // number; a second plain word ends the walk.
  RunNumberCases(&SearchHeadStrTailNum,
                 {
                     {"stretched over a one-letter word",
                      kES,
                      u"Calle Mayor 12 B",
                      {{u"Calle", K}, {u"Mayor", W}, {u"12", N}, {u"B", W}},
                      0,
                      1,
                      -1,
                      u"Calle Mayor 12 B",
                      StreetKind::kStreetWithNumber,
                      0,
                      -1},
                     {"number range",
                      kES,
                      u"Calle Mayor 12 - 14",
                      {{u"Calle", K}, {u"Mayor", W}, {u"12", N}, {u"-", S}, {u"14", N}},
                      0,
                      1,
                      -1,
                      u"Calle Mayor 12 - 14",
                      StreetKind::kStreetWithNumber,
                      0,
                      -1},
                     {"number range before a floor keyword",
                      kES,
                      u"Calle Mayor 12 - 14 piso",
                      {{u"Calle", K},
                       {u"Mayor", W},
                       {u"12", N},
                       {u"-", S},
                       {u"14", N},
                       {u"piso", WT_FLOOR_KW}},
                      0,
                      1,
                      -1,
                      u"Calle Mayor 12",
                      StreetKind::kStreetWithNumber,
                      0,
                      -1},
                     {"a number keyword and a word are passed",
                      kES,
                      u"Calle Mayor, Centro N\u00BA 7",
                      {{u"Calle", K},
                       {u"Mayor", W},
                       {u",", S},
                       {u"Centro", W},
                       {u"N\u00BA", WT_NUMBER_KW},
                       {u"7", N}},
                      0,
                      1,
                      -1,
                      u"Calle Mayor, Centro N\u00BA 7",
                      StreetKind::kStreetWithNumber,
                      0,
                      -1},
                     {"two plain words stop the walk",
                      kES,
                      u"Calle Mayor Alto Bajo 7",
                      {{u"Calle", K}, {u"Mayor", W}, {u"Alto", W}, {u"Bajo", W}, {u"7", N}},
                      0,
                      1,
                      -1,
                      u"Calle Mayor",
                      StreetKind::kStreetWithoutNumber,
                      -1,
                      0},
                     {"street without number",
                      kES,
                      u"Calle Mayor",
                      {{u"Calle", K}, {u"Mayor", W}},
                      0,
                      1,
                      -1,
                      u"Calle Mayor",
                      StreetKind::kStreetWithoutNumber,
                      -1,
                      0},
                     {"after a separator",
                      kES,
                      u"Madrid, Calle Mayor",
                      {{u"Madrid", W}, {u",", S}, {u"Calle", K}, {u"Mayor", W}},
                      2,
                      1,
                      -1,
                      u"Calle Mayor",
                      StreetKind::kStreetWithoutNumber,
                      -1,
                      2},
                     {"after a plain word: nothing",
                      kES,
                      u"Casa Calle Mayor",
                      {{u"Casa", W}, {u"Calle", K}, {u"Mayor", W}},
                      1,
                      1,
                      -1,
                      u"",
                      StreetKind::kNone,
                      -1,
                      -1},
                     {"anchor not a street keyword: nothing",
                      kES,
                      u"Casa Mayor",
                      {{u"Casa", W}, {u"Mayor", W}},
                      0,
                      1,
                      -1,
                      u"",
                      StreetKind::kNone,
                      -1,
                      -1},
                 });
}

// The walk goes backward from the keyword, and the slice runs from the number to the last name
// word, kw_index + name_words. For "12 rue de la Paix" that is token 1 + 3 = 4, so the slice ends
// with Paix.
TEST(SearchHeadStrHeadNum, FindsTheNumberBeforeTheKeyword) {
  // Order matters around a number keyword. Before the number, as in "no 12 rue Foch", it is drawn
  // into the slice; between number and street, as in "12 no rue Foch", it stops the walk and
  // nothing is recorded. A number behind a floor keyword is refused as well, and "etage 3 rue
  // Foch" does not fall back to a street without number, because the keyword neither opens the
  // text nor follows a separator.
  RunNumberCases(
      &SearchHeadStrHeadNum,
      {
          {"12 rue de la Paix",
           kFR,
           u"12 rue de la Paix",
           {{u"12", N}, {u"rue", K}, {u"de", W}, {u"la", W}, {u"Paix", W}},
           1,
           3,
           -1,
           u"12 rue de la Paix",
           StreetKind::kStreetWithNumber,
           0,
           -1},
          {"number range taken whole",
           kFR,
           u"12 - 14 rue de la Paix",
           {{u"12", N}, {u"-", S}, {u"14", N}, {u"rue", K}, {u"de", W}, {u"la", W}, {u"Paix", W}},
           3,
           3,
           -1,
           u"12 - 14 rue de la Paix",
           StreetKind::kStreetWithNumber,
           0,
           -1},
          {"number keyword right before the number",
           kFR,
           u"no 12 rue Foch",
           {{u"no", WT_NUMBER_KW}, {u"12", N}, {u"rue", K}, {u"Foch", W}},
           2,
           1,
           -1,
           u"no 12 rue Foch",
           StreetKind::kStreetWithNumber,
           1,
           -1},
          {"separator and one word passed",
           kFR,
           u"12, Bis rue Foch",
           {{u"12", N}, {u",", S}, {u"Bis", W}, {u"rue", K}, {u"Foch", W}},
           3,
           1,
           -1,
           u"12, Bis rue Foch",
           StreetKind::kStreetWithNumber,
           0,
           -1},
          {"a number keyword between stops the walk",
           kFR,
           u"12 no rue Foch",
           {{u"12", N}, {u"no", WT_NUMBER_KW}, {u"rue", K}, {u"Foch", W}},
           2,
           1,
           -1,
           u"",
           StreetKind::kNone,
           -1,
           -1},
          {"a number after a floor keyword is a floor",
           kFR,
           u"etage 3 rue Foch",
           {{u"etage", WT_FLOOR_KW}, {u"3", N}, {u"rue", K}, {u"Foch", W}},
           2,
           1,
           -1,
           u"",
           StreetKind::kNone,
           -1,
           -1},
          {"street without number at the start",
           kFR,
           u"rue Foch",
           {{u"rue", K}, {u"Foch", W}},
           0,
           1,
           -1,
           u"rue Foch",
           StreetKind::kStreetWithoutNumber,
           -1,
           0},
      });
}

// The name lies before the keyword and the number after it, so the slice starts at the first name
// token and the walk starts right behind the keyword. A separator index limits the start: in "x,
// Alte Strasse 5" it is 1 and the slice begins at token 2.
TEST(SearchTailStrTailNum, FindsTheNumberAfterTheKeyword) {
  // A compound keyword carries its name inside, so its rows pass a count of 1 although no token
  // precedes it; the slice then has to begin at token 0 and not before the list. The count also
  // decides the street without number: "Strasse" alone, with 0, gives nothing. "Am Alte Strasse"
  // gives nothing either, since its name starts at token 2 - 1 = 1, behind a plain word.
  RunNumberCases(
      &SearchTailStrTailNum,
      {
          {"compound keyword",
           kDE,
           u"Hauptstrasse 5",
           {{u"Hauptstrasse", K}, {u"5", N}},
           0,
           1,
           -1,
           u"Hauptstrasse 5",
           StreetKind::kStreetWithNumber,
           0,
           -1},
          {"name before the keyword",
           kDE,
           u"Alte Strasse 5 a",
           {{u"Alte", W}, {u"Strasse", K}, {u"5", N}, {u"a", W}},
           1,
           1,
           -1,
           u"Alte Strasse 5 a",
           StreetKind::kStreetWithNumber,
           1,
           -1},
          {"from the token after the separator",
           kDE,
           u"x, Alte Strasse 5",
           {{u"x", W}, {u",", S}, {u"Alte", W}, {u"Strasse", K}, {u"5", N}},
           3,
           1,
           1,
           u"Alte Strasse 5",
           StreetKind::kStreetWithNumber,
           3,
           -1},
          {"number range",
           kDE,
           u"Hauptstrasse 12 - 14",
           {{u"Hauptstrasse", K}, {u"12", N}, {u"-", S}, {u"14", N}},
           0,
           1,
           -1,
           u"Hauptstrasse 12 - 14",
           StreetKind::kStreetWithNumber,
           0,
           -1},
          {"number range before a floor keyword",
           kDE,
           u"Hauptstrasse 12 \u2013 14 Etage",
           {{u"Hauptstrasse", K}, {u"12", N}, {u"\u2013", S}, {u"14", N}, {u"Etage", WT_FLOOR_KW}},
           0,
           1,
           -1,
           u"Hauptstrasse 12",
           StreetKind::kStreetWithNumber,
           0,
           -1},
          // The forward walk has no floor test, but it stops at the floor keyword itself.
          {"a floor keyword stops the walk",
           kDE,
           u"Hauptstrasse Haus 5",
           {{u"Hauptstrasse", K}, {u"Haus", WT_FLOOR_KW}, {u"5", N}},
           0,
           1,
           -1,
           u"Hauptstrasse",
           StreetKind::kStreetWithoutNumber,
           -1,
           0},
          {"one number keyword passed",
           kTR,
           u"Gul Sokak No 5",
           {{u"Gul", W}, {u"Sokak", K}, {u"No", WT_NUMBER_KW}, {u"5", N}},
           1,
           1,
           -1,
           u"Gul Sokak No 5",
           StreetKind::kStreetWithNumber,
           1,
           -1},
          {"street without number",
           kDE,
           u"Alte Strasse",
           {{u"Alte", W}, {u"Strasse", K}},
           1,
           1,
           -1,
           u"Alte Strasse",
           StreetKind::kStreetWithoutNumber,
           -1,
           1},
          {"street without number needs a name",
           kDE,
           u"Strasse",
           {{u"Strasse", K}},
           0,
           0,
           -1,
           u"",
           StreetKind::kNone,
           -1,
           -1},
          {"street without number after a plain word: nothing",
           kDE,
           u"Am Alte Strasse",
           {{u"Am", W}, {u"Alte", W}, {u"Strasse", K}},
           2,
           1,
           -1,
           u"",
           StreetKind::kNone,
           -1,
           -1},
      });
}

// For Turkey an earlier street that ends right before this name becomes part of the new slice, so
// a main street and its side street come out as one. The same tokens under Germany show that the
// join depends on the country.
TEST(SearchTailStrTailNum, TurkishStreetsJoinTheStreetBeforeThem) {
  const std::u16string street = u"Ata Cad. Gul Sok. No 5";
  const std::vector<Tok> tokens = {{u"Ata", W}, {u"Cad", K}, {u"Gul", W}, {u"Sok", K},
                                   {u"No", WT_NUMBER_KW}, {u"5", N}};
  struct Case {
    int country;
    std::u16string slice;
  } cases[] = {{kTR, u"Ata Cad. Gul Sok. No 5"}, {kDE, u"Gul Sok. No 5"}};
  for (const auto& c : cases) {
    HandSegment seg(street, c.country, tokens);
    // The earlier street has to be put in by hand, since no search has run on this segment. With
    // keyword 3 and one name word, the new name starts at token 2, "Gul", so "Cad" at token 1 is
    // where the earlier street must end.
    seg.result = {0, 7,
                  StreetKind::kStreetWithoutNumber};  // "Ata Cad", ending where token f - 1 ends
    // Turkey keeps the earlier start 0 and gets the whole text; Germany starts at "Gul", offset 9.
    // The number keyword "No" is passed in both.
    SearchTailStrTailNum(seg, 3, 1, -1);
    EXPECT_EQ(seg.Slice(), Utf8(c.slice));
    // The earlier kind, kStreetWithoutNumber, must be replaced once the number 5 is found, joined
    // or not.
    EXPECT_EQ(seg.result.kind, StreetKind::kStreetWithNumber);
  }
}

// The walk starts before the first name word and goes backward: in "12 Grande Rue" the name is
// token 2 - 1 = 1, so token 0 is tried and gives the number. Each row passes -1 as separator
// index, even where the text has a comma, so the separators here are the ones the search meets on
// its own walk.
TEST(SearchTailStrHeadNum, FindsTheNumberBeforeTheName) {
  // Without a number, the street starts behind the separator met furthest back. In "a, b; Grande
  // Rue" the walk passes the semicolon, b and the comma, then stops at a, so the slice is "b;
  // Grande Rue". In "a b, Grande Rue" it stops at the second word with just one comma met, leaving
  // "Grande Rue". Stopping at a plain word with no separator gives nothing, while reaching the
  // start of the text or a floor keyword still records the street from its name on.
  RunNumberCases(&SearchTailStrHeadNum,
                 {
                     {"number before the name",
                      kFR,
                      u"12 Grande Rue",
                      {{u"12", N}, {u"Grande", W}, {u"Rue", K}},
                      2,
                      1,
                      -1,
                      u"12 Grande Rue",
                      StreetKind::kStreetWithNumber,
                      2,
                      -1},
                     {"number keyword before the number",
                      kFR,
                      u"no 12 Grande Rue",
                      {{u"no", WT_NUMBER_KW}, {u"12", N}, {u"Grande", W}, {u"Rue", K}},
                      3,
                      1,
                      -1,
                      u"no 12 Grande Rue",
                      StreetKind::kStreetWithNumber,
                      3,
                      -1},
                     {"number range",
                      kFR,
                      u"12 - 14 Grande Rue",
                      {{u"12", N}, {u"-", S}, {u"14", N}, {u"Grande", W}, {u"Rue", K}},
                      4,
                      1,
                      -1,
                      u"12 - 14 Grande Rue",
                      StreetKind::kStreetWithNumber,
                      4,
                      -1},
                     {"street without number after the own separator",
                      kFR,
                      u"Lyon, Grande Rue",
                      {{u"Lyon", W}, {u",", S}, {u"Grande", W}, {u"Rue", K}},
                      3,
                      1,
                      -1,
                      u"Grande Rue",
                      StreetKind::kStreetWithoutNumber,
                      -1,
                      3},
                     {"a separator, then the walk stops at a second word",
                      kFR,
                      u"a b, Grande Rue",
                      {{u"a", W}, {u"b", W}, {u",", S}, {u"Grande", W}, {u"Rue", K}},
                      4,
                      1,
                      -1,
                      u"Grande Rue",
                      StreetKind::kStreetWithoutNumber,
                      -1,
                      4},
                     {"the separator met furthest back",
                      kFR,
                      u"a, b; Grande Rue",
                      {{u"a", W}, {u",", S}, {u"b", W}, {u";", S}, {u"Grande", W}, {u"Rue", K}},
                      5,
                      1,
                      -1,
                      u"b; Grande Rue",
                      StreetKind::kStreetWithoutNumber,
                      -1,
                      5},
                     {"stopped at a plain word without separator: nothing",
                      kFR,
                      u"a b Grande Rue",
                      {{u"a", W}, {u"b", W}, {u"Grande", W}, {u"Rue", K}},
                      3,
                      1,
                      -1,
                      u"",
                      StreetKind::kNone,
                      -1,
                      -1},
                     {"street without number at the start",
                      kFR,
                      u"Grande Rue",
                      {{u"Grande", W}, {u"Rue", K}},
                      1,
                      1,
                      -1,
                      u"Grande Rue",
                      StreetKind::kStreetWithoutNumber,
                      -1,
                      1},
                     {"stopped at a floor keyword",
                      kFR,
                      u"etage Grande Rue",
                      {{u"etage", WT_FLOOR_KW}, {u"Grande", W}, {u"Rue", K}},
                      2,
                      1,
                      -1,
                      u"Grande Rue",
                      StreetKind::kStreetWithoutNumber,
                      -1,
                      2},
                 });
}

}  // namespace
}  // namespace addr::western
