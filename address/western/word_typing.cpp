// Keyword lookups and word typing of the western street extractor.
#include <cstdint>
#include <initializer_list>

#include "address/country_codes.h"
#include "western/keyword_tables.h"
#include "western/word_info.h"

namespace addr {
namespace {

bool SameUnits(const char16_t* a, const char16_t* b, int count) {
  for (int i = 0; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// ---- The per-country lists ---------------------------------------------------

enum class Match : std::uint8_t {
  kWhole,         // the word equals an entry
  kEnding,        // the word ends with an entry (sets tail_match)
  kLongerEnding,  // the word is longer than an entry and ends with it (sets tail_match)
};

struct KeywordStep {
  const char16_t* table = nullptr;
  WordType code = WT_NONE;
  Match match = Match::kWhole;
  // Starts a new group: tried even when an earlier list of the cell matched,
  // and overrides that match.
  bool new_group = false;
};

inline constexpr int kMaxCellCountries = 3;
inline constexpr int kMaxCellSteps = 9;

struct CountryCell {
  int countries[kMaxCellCountries];
  KeywordStep steps[kMaxCellSteps];
};

inline constexpr auto WAY_ENDING = MakeKeywordTable(u"way");

constexpr KeywordStep Whole(const auto& table, WordType code) {
  return {table.data(), code, Match::kWhole, false};
}
constexpr KeywordStep Ending(const auto& table, WordType code) {
  return {table.data(), code, Match::kEnding, false};
}
constexpr KeywordStep Override(KeywordStep step) {
  step.new_group = true;
  return step;
}

// Within one cell the lists are tried in order and the first match decides.
inline constexpr CountryCell kCountryCells[] = {
    {{kTW, kCN, kHK},
     {Whole(TW_LN_KEYWORD, WT_LANE_KW),
      Whole(TW_AR_KEYWORD, WT_AREA_KW),
      {WAY_ENDING.data(), WT_STREET_KW, Match::kLongerEnding, false}}},
    {{kUS, -1, -1}, {Whole(US_ST_KEYWORD, WT_STREET_KW)}},
    {{kSG, -1, -1}, {Whole(SG_ST_KEYWORD, WT_STREET_KW), Whole(SG_NB_KEYWORD, WT_NUMBER_KW)}},
    {{kUK, -1, -1}, {Whole(GB_ST_KEYWORD, WT_STREET_KW)}},
    {{kCA, -1, -1}, {Whole(CA_ST_KEYWORD, WT_STREET_KW)}},
    {{kJP, -1, -1},
     {Whole(JP_AR_KEYWORD, WT_AREA_KW), Whole(JP_ST_KEYWORD, WT_STREET_KW),
      Ending(JP_ST_KEYWORD, WT_AREA_KW)}},
    {{kKR, kKP, -1}, {Whole(KR_ST_KEYWORD, WT_STREET_KW), Ending(KR_ST_KEYWORD, WT_STREET_KW)}},
    {{kMY, -1, -1}, {Whole(MY_ST_KEYWORD, WT_STREET_KW), Whole(MY_NB_KEYWORD, WT_NUMBER_KW)}},
    {{kIN, -1, -1}, {Whole(IN_ST_KEYWORD, WT_STREET_KW)}},
    {{kID, -1, -1},
     {Whole(ID_ST_KEYWORD, WT_STREET_KW), Whole(ID_FL_KEYWORD, WT_FLOOR_KW),
      Whole(ID_NB_KEYWORD, WT_NUMBER_KW)}},
    {{kFR, -1, -1}, {Whole(FR_ST_KEYWORD, WT_STREET_KW), Whole(FR_FL_KEYWORD, WT_FLOOR_KW)}},
    {{kDE, kAT, -1},
     {Whole(DE_ST_KEYWORD, WT_STREET_KW), Ending(DE_ST_KEYWORD, WT_STREET_KW),
      Whole(DE_FL_KEYWORD, WT_FLOOR_KW)}},
    {{kIT, -1, -1},
     {Whole(IT_ST_KEYWORD, WT_STREET_KW), Whole(IT_NB_KEYWORD, WT_NUMBER_KW),
      Whole(IT_FL_KEYWORD, WT_FLOOR_KW), Whole(IT_BD_KEYWORD, WT_BUILDING_KW)}},
    {{kES, kMX, -1},
     {Whole(ES_ST_KEYWORD, WT_STREET_KW), Whole(ES_NB_KEYWORD, WT_NUMBER_KW),
      Whole(ES_FL_KEYWORD, WT_FLOOR_KW)}},
    {{kPT, kBR, -1},
     {Whole(PT_ST_KEYWORD, WT_STREET_KW), Whole(PT_NB_KEYWORD, WT_NUMBER_KW),
      Whole(PT_FL_KEYWORD, WT_FLOOR_KW)}},
    {{kNL, -1, -1},
     {Whole(NL_ST_KEYWORD, WT_STREET_KW), Ending(NL_ST_KEYWORD, WT_STREET_KW),
      Whole(NL_FL_KEYWORD, WT_FLOOR_KW)}},
    // Belgium writes French and Dutch; a Dutch match wins over a French one.
    {{kBE, -1, -1},
     {Whole(FR_ST_KEYWORD, WT_STREET_KW), Whole(FR_FL_KEYWORD, WT_FLOOR_KW),
      Override(Whole(NL_ST_KEYWORD, WT_STREET_KW)), Ending(NL_ST_KEYWORD, WT_STREET_KW),
      Whole(NL_FL_KEYWORD, WT_FLOOR_KW)}},
    {{kCH, -1, -1},
     {Whole(FR_ST_KEYWORD, WT_STREET_KW), Whole(FR_FL_KEYWORD, WT_FLOOR_KW),
      Whole(DE_ST_KEYWORD, WT_STREET_KW), Ending(DE_ST_KEYWORD, WT_STREET_KW),
      Whole(DE_FL_KEYWORD, WT_FLOOR_KW), Whole(IT_ST_KEYWORD, WT_STREET_KW),
      Whole(IT_NB_KEYWORD, WT_NUMBER_KW), Whole(IT_FL_KEYWORD, WT_FLOOR_KW),
      Whole(IT_BD_KEYWORD, WT_BUILDING_KW)}},
    {{kSE, -1, -1}, {Whole(SE_ST_KEYWORD, WT_STREET_KW), Ending(SE_ST_KEYWORD, WT_STREET_KW)}},
    // The Finnish post-office box "pl" is typed as a number, not a number keyword.
    {{kFI, -1, -1},
     {Whole(FI_ST_KEYWORD, WT_STREET_KW), Ending(FI_ST_KEYWORD, WT_STREET_KW),
      Whole(FI_NB_KEYWORD, WT_NUMBER)}},
    {{kNO, -1, -1}, {Whole(NO_ST_KEYWORD, WT_STREET_KW), Ending(NO_ST_KEYWORD, WT_STREET_KW)}},
    {{kDK, -1, -1}, {Whole(DK_ST_KEYWORD, WT_STREET_KW), Ending(DK_ST_KEYWORD, WT_STREET_KW)}},
    {{kRU, -1, -1},
     {Whole(RU_ST_KEYWORD, WT_STREET_KW), Whole(RU_NB_KEYWORD, WT_NUMBER_KW),
      Whole(RU_BD_KEYWORD, WT_BUILDING_KW)}},
    {{kHU, -1, -1},
     {Whole(HU_ST_KEYWORD, WT_STREET_KW), Whole(HU_FL_KEYWORD, WT_FLOOR_KW),
      Whole(HU_BD_KEYWORD, WT_BUILDING_KW)}},
    {{kTR, -1, -1}, {Whole(TR_ST_KEYWORD, WT_STREET_KW), Whole(TR_FL_KEYWORD, WT_FLOOR_KW)}},
    {{kPL, -1, -1},
     {Whole(PL_ST_KEYWORD, WT_STREET_KW), Whole(PL_FL_KEYWORD, WT_FLOOR_KW),
      Override(Whole(PL_BD_KEYWORD, WT_BUILDING_KW))}},
};

const CountryCell* FindCountryCell(int country) {
  for (const CountryCell& cell : kCountryCells) {
    for (int member : cell.countries) {
      if (member == country) return &cell;
    }
  }
  return nullptr;
}

bool IsLongerEnding(const char16_t* word, int length, const char16_t* table) {
  for (const char16_t* entry = table; *entry != 0; entry += 1 + *entry) {
    const int entry_length = *entry;
    if (entry_length < length && SameUnits(word + length - entry_length, entry + 1, entry_length)) {
      return true;
    }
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
      return IsLongerEnding(word, length, step.table);
  }
  return false;
}

bool IsOneOf(int country, std::initializer_list<int> set) {
  for (int member : set) {
    if (member == country) return true;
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
  for (const char16_t* entry = table; *entry != 0; entry += 1 + *entry) {
    const int entry_length = *entry;
    if (entry_length <= length &&
        SameUnits(word + length - entry_length, entry + 1, entry_length)) {
      return true;
    }
  }
  return false;
}

WordType GetWordType(const char16_t* word, int length, int& tail_match, int country) {
  WordType code = WT_NONE;

  // 1. The general English lists (not for Japan and the Koreas).
  if (!IsOneOf(country, {kJP, kKR, kKP})) {
    if (IsKeyword(word, length, ENG_ST_KEYWORD.data())) {
      code = WT_STREET_KW;
    } else if (IsKeyword(word, length, ENG_NB_KEYWORD.data())) {
      code = WT_NUMBER_KW;
    } else if (!IsOneOf(country, {kTW, kCN, kHK}) &&
               IsKeyword(word, length, ENG_ST_KEYWORD2.data())) {
      code = WT_STREET_KW;
    }
  }

  // 2. The country's own lists.
  if (const CountryCell* cell = FindCountryCell(country)) {
    bool matched_in_group = false;
    for (const KeywordStep& step : cell->steps) {
      if (step.table == nullptr) break;
      if (step.new_group) matched_in_group = false;
      if (matched_in_group || !StepMatches(step, word, length)) continue;
      code = step.code;
      matched_in_group = true;
      if (step.match != Match::kWhole) tail_match = 1;
    }
  }

  // 3. Floor and building words that no list has typed yet.
  if (code == WT_NONE) {
    if (IsKeyword(word, length, ENG_FL_KEYWORD.data())) {
      code = WT_FLOOR_KW;
    } else if (IsKeyword(word, length, ENG_BD_KEYWORD.data())) {
      code = WT_BUILDING_KW;
    }
  }
  return code;
}

}  // namespace addr
