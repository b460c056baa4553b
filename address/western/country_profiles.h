// What the western street extractor does for each country, one row per
// country: the keyword lists that type its words, its number signs, the
// abbreviations it writes street keywords with, the searches its European
// extractor runs, which extractor the driver hands its segments to, and the
// few rules only one language needs.  A country without a row gets the
// default profile: the English lists and no extractor.
#pragma once

#include <cstdint>

#include "address/country_codes.h"
#include "western/word_info.h"

namespace addr::western {

// ---- Word typing -----------------------------------------------------------------

// Which of the general English lists type a word before the country's own.
enum class EnglishLists : std::uint8_t {
  kAll,
  kWithoutSecondStreetList,  // ENG_ST_KEYWORD2 ("drive", "lane", ...) is left out
  kNone,
};

enum class Match : std::uint8_t {
  kWhole,         // the word equals an entry
  kEnding,        // the word ends with an entry (sets tail_match)
  kLongerEnding,  // the word is longer than an entry and ends with it (sets tail_match)
};

// One keyword list of a country and the type a word found in it gets.
struct KeywordStep {
  const char16_t* table = nullptr;
  WordType code = WT_NONE;
  Match match = Match::kWhole;
  // Starts a new group: tried even when an earlier list of the cell matched,
  // and overrides that match.
  bool new_group = false;
  // The table's number in kKeywordTables (keyword_tables.h), -1 when it has
  // none; whole-word steps are answered from the word's table mask by it.
  std::int8_t table_id = -1;
};

inline constexpr int kMaxKeywordSteps = 9;

// A country's own lists in the order they are tried; within a group the
// first match decides.
struct KeywordCell {
  KeywordStep steps[kMaxKeywordSteps] = {};
};

// ---- Abbreviations ----------------------------------------------------------------

// One letter followed by a mark that makes it a street keyword ("C/", "R.").
struct LetterAbbreviation {
  const char16_t* letters = nullptr;
  const char16_t* marks = nullptr;
};

inline constexpr int kMaxLetterAbbreviations = 2;

struct LetterAbbreviations {
  LetterAbbreviation forms[kMaxLetterAbbreviations] = {};
};

// ---- European searches --------------------------------------------------------------

enum class HeadPart : std::uint8_t {
  kNone,
  kAlways,
  // Only for a keyword that is not a word ending and opens its phrase.
  kGuarded,
};
enum class HeadNumberFirst : std::uint8_t { kNo, kYes, kWhenNoHouseNumber };
enum class TailPart : std::uint8_t {
  kNone,
  kAlways,
  kWhenNoHouseNumber,  // only when the result type is not a street with number after the head part
};
enum class TailNumber : std::uint8_t { kNone, kAfter, kBefore };

// The searches the European extractor runs around a street keyword: the head
// part reads the name after the keyword, the tail part the name before it.
struct EuropeanSearches {
  HeadPart head = HeadPart::kNone;
  bool head_number_after = false;                         // SearchHeadStrTailNum
  HeadNumberFirst head_number_before = HeadNumberFirst::kNo;  // SearchHeadStrHeadNum
  TailPart tail = TailPart::kNone;
  TailNumber tail_number = TailNumber::kNone;  // SearchTailStrTailNum or SearchTailStrHeadNum
};

// ---- Extractor choice --------------------------------------------------------------

enum class Extractor : std::uint8_t {
  kNone,
  kEuropean,
  kEnglish,
  kLatinAsian,
  kEuropeanForCyrillic,  // European for a street with Cyrillic letters, else English
};

// How a romanised Asian address is read by the Latin-script Asian extractor.
enum class AsianReading : std::uint8_t { kNone, kChinese, kJapanese, kKorean, kIndian, kMalaysian };

// ---- The profile ----------------------------------------------------------------------

struct CountryProfile {
  int country = kNoCountry;
  Extractor extractor = Extractor::kNone;
  // The dispatcher hands every street of the country to the western driver,
  // whatever its script.
  bool always_western = false;

  EnglishLists english_lists = EnglishLists::kAll;
  KeywordCell typing = {};

  // "Nº" is a house-number keyword.
  bool number_sign = false;
  // "3º", "2ª": a number with an ordinal sign is a floor.
  bool ordinal_floor = false;
  LetterAbbreviations letter_abbreviations = {};
  // Street keywords abbreviated in two words around a full stop ("P.zza").
  bool two_word_abbreviations = false;
  // "д" before a number is the house-number keyword "дом".
  bool one_letter_house_keyword = false;

  // The colon after "No" and "Kat" belongs to the keyword; a street ending
  // right before a keyword takes that keyword's house number.
  bool turkish_joining = false;
  // Name counters: a number right after the keyword is a name word (Calle 5),
  // or every number is (Jalan 3/4).
  bool number_after_keyword_names = false;
  bool numbers_name = false;

  EuropeanSearches searches = {};
  // The street may also end at a separator or at the street's last plain
  // word, and a street found without number takes no later number.
  bool french_anchors = false;
  bool names_streets_without_keyword = false;

  // English extractor: the keyword-first street with the number before the
  // keyword (1200 rue Sainte-Catherine), and the unit number "#05-12".
  bool keyword_first_streets = false;
  bool unit_numbers = false;

  AsianReading asian_reading = AsianReading::kNone;
  // A slice that opens with "no" before the house number starts at the number.
  bool drops_leading_number_keyword = false;
};

// The profile of a country index; the default profile for -1 and for every
// country without a row.
const CountryProfile& ProfileOf(int country);

}  // namespace addr::western
