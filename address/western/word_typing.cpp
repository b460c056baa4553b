// Keyword lookups and word typing of the western street extractor.
#include "western/word_typing.h"

#include <algorithm>

#include "address/core.h"
#include "western/country_profiles.h"
#include "western/keyword_tables.h"

namespace addr::western {
namespace {

bool SameUnits(const char16_t* a, const char16_t* b, int count) {
  for (int i = 0; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The word ends with an entry of the table; with `whole_word` the entry may
// also be the whole word.  The whole table is walked (no early stop).
bool EndsWithEntry(const char16_t* word, int length, const char16_t* table, bool whole_word) {
  for (const char16_t* entry = table; *entry != 0; entry += 1 + *entry) {
    const int entry_length = *entry;
    const bool fits = whole_word ? entry_length <= length : entry_length < length;
    if (fits && SameUnits(word + length - entry_length, entry + 1, entry_length)) return true;
  }
  return false;
}

bool StepMatches(const KeywordStep& step, const char16_t* word, int length) {
  switch (step.match) {
    case Match::kWhole:
      return IsKeyword(word, length, step.table);
    case Match::kEnding:
      return IsTailKeyword(word, length, step.table);
    case Match::kLongerEnding:
      return EndsWithEntry(word, length, step.table, false);
  }
  return false;
}

}  // namespace

bool IsKeyword(const char16_t* word, int length, const char16_t* table) {
  for (const char16_t* entry = table; *entry != 0; entry += 1 + *entry) {
    const int entry_length = *entry;
    if (entry_length == length) {
      char16_t buffer[16] = {};
      for (int i = 0; i < entry_length; ++i) buffer[i] = entry[1 + i];
      if (SameUnits(word, buffer, entry_length)) return true;
    } else if (entry_length < length) {
      return false;  // every later entry is shorter still
    }
  }
  return false;
}

bool IsTailKeyword(const char16_t* word, int length, const char16_t* table) {
  return EndsWithEntry(word, length, table, true);
}

WordType GetWordType(const char16_t* word, int length, int& tail_match, int country) {
  WordType code = WT_NONE;

  const CountryProfile& profile = ProfileOf(country);

  // The general English lists (not for Japan and the Koreas).
  if (profile.english_lists != EnglishLists::kNone) {
    if (IsKeyword(word, length, ENG_ST_KEYWORD.data())) {
      code = WT_STREET_KW;
    } else if (IsKeyword(word, length, ENG_NB_KEYWORD.data())) {
      code = WT_NUMBER_KW;
    } else if (profile.english_lists == EnglishLists::kAll &&
               IsKeyword(word, length, ENG_ST_KEYWORD2.data())) {
      code = WT_STREET_KW;
    }
  }

  // The country's own lists: a match overrides the English one.
  bool matched_in_group = false;
  for (const KeywordStep& step : profile.typing.steps) {
    if (step.table == nullptr) break;
    if (step.new_group) matched_in_group = false;
    if (matched_in_group || !StepMatches(step, word, length)) continue;
    code = step.code;
    matched_in_group = true;
    if (step.match != Match::kWhole) tail_match = 1;
  }

  // Floor and building words that no list has typed yet.
  if (code == WT_NONE) {
    if (IsKeyword(word, length, ENG_FL_KEYWORD.data())) {
      code = WT_FLOOR_KW;
    } else if (IsKeyword(word, length, ENG_BD_KEYWORD.data())) {
      code = WT_BUILDING_KW;
    }
  }
  return code;
}

WordType TypeWord(const char16_t* text, int length, int country, int& tail_match) {
  if (length <= 0 || length >= kWordBufferUnits) return WT_NONE;
  char16_t buffer[kWordBufferUnits] = {};
  std::copy_n(text, length, buffer);
  EupToEngWord(buffer);
  LowerWord(buffer);
  return GetWordType(buffer, length, tail_match, country);
}

}  // namespace addr::western
