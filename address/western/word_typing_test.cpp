/*
 * Checks the keyword lookups and word typing against the real tables, with expected answers
 * written out by hand for chosen words and countries. Entries unpacks a table into strings, both
 * to compare its layout with literal lists and to generate words for the hashed lookup. IsKeyword
 * is first tested on its own and then serves as the reference for TablesHolding. The last test
 * ties the table numbers stored in the country profiles to KeywordTableId, because GetWordType
 * picks bits of the mask by those numbers.
 */
#include "western/word_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/country_codes.h"
#include "western/country_profiles.h"
#include "western/keyword_tables.h"

namespace addr::western {
namespace {

// Steps as the lookups do: the unit at `entry` is a length L, the word fills the next L units, and
// 1 + L leads to the next length or the closing 0. In {2, a, b, 3, x, y, z, 0} the lengths sit at
// 0 and 3 and the walk ends at 7.
std::vector<std::u16string> Entries(const char16_t* table) {
  std::vector<std::u16string> words;
  for (const char16_t* entry = table; *entry != 0; entry += 1 + *entry) {
    words.emplace_back(entry + 1, entry + 1 + *entry);
  }
  return words;
}

TEST(KeywordTables, AreLengthPrefixedInTheirWrittenOrder) {
  // Order matters here, not just content: IsKeyword gives up at the first entry shorter than the
  // word, so lengths must never rise along a table (6, 3, 2 here).
  EXPECT_EQ(Entries(ENG_NB_KEYWORD.data()),
            (std::vector<std::u16string>{u"number", u"lot", u"no"}));
  EXPECT_EQ(Entries(DE_ST_KEYWORD.data()),
            (std::vector<std::u16string>{u"strasse", u"strabe", u"allee", u"platz", u"gasse",
                                         u"damm", u"feld", u"ring", u"str", u"weg"}));
  EXPECT_EQ(Entries(RU_NB_KEYWORD.data()), (std::vector<std::u16string>{u"дом"}));
  // Length unit, units, and a single 0 at the end.
  EXPECT_EQ(TW_AR_KEYWORD.size(), 1u + 7u + 1u + 3u + 1u);
  // The second length follows the first word directly, at index 1 + 7 = 8.
  EXPECT_EQ(TW_AR_KEYWORD[0], 7);
  EXPECT_EQ(TW_AR_KEYWORD[8], 3);
  EXPECT_EQ(TW_AR_KEYWORD.back(), 0);
}

// The misses cover a keyword cut short, one with an extra letter, and a case difference. The empty
// word is shorter than every entry, so its walk runs to the closing 0 and finds nothing.
TEST(IsKeyword, MatchesWholeWordsExactly) {
  struct Case {
    const char16_t* word;
    bool expected;
  } cases[] = {
      {u"street", true}, {u"st", true},    {u"av", true},       {u"boulevard", true},
      {u"stree", false}, {u"streets", false}, {u"Street", false}, {u"s", false},
      {u"", false},      {u"boulevards", false},
  };
  for (const auto& c : cases) {
    const int length = static_cast<int>(std::u16string(c.word).size());
    EXPECT_EQ(IsKeyword(c.word, length, ENG_ST_KEYWORD.data()), c.expected)
        << std::string(c.word, c.word + length);
  }
}

TEST(IsKeyword, StopsAtTheFirstShorterEntry) {
  // A hand-made table that breaks the longest-first order: the entry after the
  // shorter one is never reached by the whole-word lookup, but the ending
  // lookup walks the whole table.
  static constexpr char16_t kUnordered[] = {2, u'a', u'b', 3, u'x', u'y', u'z', 0};
  EXPECT_TRUE(IsKeyword(u"ab", 2, kUnordered));
  EXPECT_FALSE(IsKeyword(u"xyz", 3, kUnordered));
  // The three units of the second entry are compared with the word from unit 4 - 3 = 1 on, which
  // skips the w.
  EXPECT_TRUE(IsTailKeyword(u"wxyz", 4, kUnordered));
}

// A keyword counts only at the very end, so wegx fails although it begins with weg. A word shorter
// than every entry, such as we, fails on length before any unit is compared.
TEST(IsTailKeyword, MatchesWordEndingsAndWholeWords) {
  struct Case {
    const char16_t* word;
    bool expected;
  } cases[] = {
      {u"hauptstrasse", true}, {u"parkweg", true}, {u"weg", true},
      {u"wegx", false},        {u"we", false},     {u"hauptSTRASSE", false},
      {u"", false},
  };
  for (const auto& c : cases) {
    const int length = static_cast<int>(std::u16string(c.word).size());
    EXPECT_EQ(IsTailKeyword(c.word, length, DE_ST_KEYWORD.data()), c.expected)
        << std::string(c.word, c.word + length);
  }
}

// The same word can change type with the country. The English floor and building lists are asked
// only while the type is still WT_NONE, so gate can be a building word for kUK and a street
// keyword for kNO.
TEST(GetWordType, TypesWordsByCountry) {
  struct Case {
    int country;
    const char16_t* word;
    WordType type;
    int tail_match;
  } cases[] = {
      // Compound street names.
      {kDE, u"strabe", WT_STREET_KW, 0},
      {kDE, u"hauptstrasse", WT_STREET_KW, 1},
      {kDE, u"parkweg", WT_STREET_KW, 1},
      {kAT, u"hof", WT_FLOOR_KW, 0},
      {kNL, u"kalverstraat", WT_STREET_KW, 1},
      {kSE, u"storgatan", WT_STREET_KW, 1},
      {kDK, u"vej", WT_STREET_KW, 0},
      // Taiwan, China, Hong Kong.
      {kTW, u"broadway", WT_STREET_KW, 1},
      {kTW, u"way", WT_STREET_KW, 0},
      {kTW, u"lane", WT_LANE_KW, 0},
      {kCN, u"alley", WT_LANE_KW, 0},
      {kTW, u"vil", WT_AREA_KW, 0},
      {kHK, u"drive", WT_NONE, 0},
      {kUS, u"drive", WT_STREET_KW, 0},
      {kUS, u"broadway", WT_NONE, 0},
      // Japan and the Koreas skip the English lists.
      {kJP, u"chome", WT_STREET_KW, 0},
      {kJP, u"nichome", WT_AREA_KW, 1},
      {kJP, u"ku", WT_AREA_KW, 0},
      {kJP, u"street", WT_NONE, 0},
      {kJP, u"floor", WT_FLOOR_KW, 0},
      {kKR, u"street", WT_NONE, 0},
      {kKR, u"dong", WT_STREET_KW, 0},
      {kKP, u"yeoksamdong", WT_STREET_KW, 1},
      // Fallback lists.
      {kUK, u"gate", WT_BUILDING_KW, 0},
      {kNO, u"gate", WT_STREET_KW, 0},
      {kNO, u"karljohansgate", WT_STREET_KW, 1},
      {kCA, u"rue", WT_STREET_KW, 0},
      {kUS, u"rue", WT_NONE, 0},
      {kUS, u"freeway", WT_STREET_KW, 0},
      {kUS, u"no", WT_NUMBER_KW, 0},
      {kUS, u"floor", WT_FLOOR_KW, 0},
      {kFR, u"tower", WT_BUILDING_KW, 0},
      {kGR, u"floor", WT_FLOOR_KW, 0},
      {kGR, u"street", WT_STREET_KW, 0},
      {kGR, u"rue", WT_NONE, 0},
      {kFR, u"floor", WT_FLOOR_KW, 0},
      {kFI, u"pl", WT_NUMBER, 0},
      {kFI, u"mannerheimintie", WT_STREET_KW, 1},
      // Several languages in one country.
      {kCH, u"etage", WT_FLOOR_KW, 0},
      {kCH, u"piazza", WT_STREET_KW, 0},
      {kCH, u"bahnhofstrasse", WT_STREET_KW, 1},
      {kCH, u"km", WT_NUMBER_KW, 0},
      {kBE, u"rue", WT_STREET_KW, 0},
      {kBE, u"etage", WT_FLOOR_KW, 0},
      {kBE, u"route", WT_STREET_KW, 0},
      {kBE, u"bus", WT_FLOOR_KW, 0},
      {kBE, u"meir", WT_NONE, 0},
      {kBE, u"dorpstraat", WT_STREET_KW, 1},
      {kPL, u"budynek", WT_BUILDING_KW, 0},
      {kPL, u"ul", WT_STREET_KW, 0},
      {kPL, u"pi", WT_FLOOR_KW, 0},
      // Other single-country cells.
      {kSG, u"blk", WT_NUMBER_KW, 0},
      {kSG, u"sector", WT_STREET_KW, 0},
      {kMY, u"lorong", WT_STREET_KW, 0},
      {kMY, u"lt", WT_NUMBER_KW, 0},
      {kIN, u"highway", WT_STREET_KW, 0},
      {kID, u"blok", WT_FLOOR_KW, 0},
      {kID, u"kav", WT_NUMBER_KW, 0},
      {kIT, u"edificio", WT_BUILDING_KW, 0},
      {kIT, u"posto", WT_FLOOR_KW, 0},
      {kES, u"apartamento", WT_FLOOR_KW, 0},
      {kMX, u"km", WT_NUMBER_KW, 0},
      {kPT, u"nr", WT_NUMBER_KW, 0},
      {kBR, u"esq", WT_FLOOR_KW, 0},
      {kRU, u"ул", WT_STREET_KW, 0},
      {kRU, u"дом", WT_NUMBER_KW, 0},
      {kRU, u"офис", WT_BUILDING_KW, 0},
      {kHU, u"emelet", WT_FLOOR_KW, 0},
      {kHU, u"epulet", WT_BUILDING_KW, 0},
      {kTR, u"kat", WT_FLOOR_KW, 0},
      {kTR, u"sokak", WT_STREET_KW, 0},
      // Case is the caller's task.
      {kUS, u"STREET", WT_NONE, 0},
      {kDE, u"Strasse", WT_NONE, 0},
      {kUS, u"main", WT_NONE, 0},
      {-1, u"street", WT_STREET_KW, 0},
  };
  for (const auto& c : cases) {
    const std::u16string word(c.word);
    // Each case needs its own zero because GetWordType only ever sets the flag; a shared variable
    // would carry the 1 from parkweg into the hof case, which expects 0.
    int tail_match = 0;
    EXPECT_EQ(GetWordType(word.c_str(), static_cast<int>(word.size()), tail_match, c.country),
              c.type)
        << "country " << c.country << " word " << std::string(word.begin(), word.end());
    // The message narrows each unit to one char, so Cyrillic words print unreadably and the
    // country number is the better clue.
    EXPECT_EQ(tail_match, c.tail_match)
        << "country " << c.country << " word " << std::string(word.begin(), word.end());
  }
}

TEST(GetWordType, NeverClearsTailMatch) {
  // Starting from 1 tells a flag left alone from one reset to 0, which the cases above cannot
  // show.
  int tail_match = 1;
  EXPECT_EQ(GetWordType(u"street", 6, tail_match, kUS), WT_STREET_KW);
  EXPECT_EQ(tail_match, 1);
}

// The hashed lookup answers like a walk of each table: for every keyword of
// every table, its prefixes, endings and near misses, and words no table has.
TEST(TablesHolding, AgreesWithIsKeywordOnEveryTable) {
  std::vector<std::u16string> words = {u"a", u"zz", u"strassee", u"x", u"\u0443\u043B\u0438"};
  for (const char16_t* table : kKeywordTables) {
    for (const std::u16string& w : Entries(table)) {
      words.push_back(w);
      // Splits the word at every inner position: weg gives w, eg, we and g. Some pieces may be
      // keywords themselves, which does no harm because the expected answer comes from IsKeyword.
      for (std::size_t k = 1; k < w.size(); ++k) {
        words.push_back(w.substr(0, k));
        words.push_back(w.substr(k));
      }
      words.push_back(w + u"s");
      std::u16string changed = w;
      // Keeps the length and alters only the last unit (weg becomes weh), so the lookup has to
      // compare units up to the end.
      changed.back() = static_cast<char16_t>(changed.back() + 1);
      words.push_back(changed);
    }
  }
  // Table entries have at most 15 units, so these two words sit at that limit and one past it;
  // TablesHolding returns 0 for lengths above kMaxKeywordUnits without probing.
  words.push_back(std::u16string(15, u'a'));
  words.push_back(std::u16string(16, u'a'));
  for (const std::u16string& w : words) {
    const int length = static_cast<int>(w.size());
    const std::uint64_t tables = TablesHolding(w.c_str(), length);
    // Each table owns one bit of the 64-bit mask, so the table count must not exceed 64.
    for (int id = 0; id < kKeywordTableCount; ++id) {
      ASSERT_EQ(((tables >> id) & 1) != 0, IsKeyword(w.c_str(), length, kKeywordTables[id]))
          << std::string(w.begin(), w.end()) << " table " << id;
    }
  }
}

// Every whole-word step of every country knows its table's number.
TEST(TablesHolding, EveryWholeWordStepHasItsTableNumber) {
  for (int country = -1; country < 200; ++country) {
    for (const KeywordStep& step : ProfileOf(country).typing.steps) {
      // Ending steps are left out because StepMatches walks their table directly and does not use
      // table_id.
      if (step.table == nullptr || step.match != Match::kWhole) continue;
      // A negative number would still type words correctly, since StepMatches then falls back to
      // IsKeyword, but it would lose the hashed lookup.
      EXPECT_GE(step.table_id, 0) << country;
      // A wrong number is worse than a missing one: the step would read another table's bit and
      // mistype words.
      EXPECT_EQ(step.table_id, KeywordTableId(step.table)) << country;
    }
  }
}

}  // namespace
}  // namespace addr::western
