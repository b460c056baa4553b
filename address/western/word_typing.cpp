// Keyword lookups and word typing of the western street extractor.
#include "western/word_typing.h"

#include <cstdint>

#include "address/core.h"
#include "core/hash_probe.h"
#include "core/unit_classes.h"
#include "western/country_profiles.h"
#include "western/keyword_tables.h"

namespace addr::western {
namespace {

constexpr bool SameUnits(const char16_t* a, const char16_t* b, int count) {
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

// ---- One lookup for every table ----------------------------------------------

// Each distinct keyword with the mask of the tables that hold it, in an
// open-addressed hash table built at compile time.
struct KeywordSlot {
  std::uint8_t length = 0;  // 0: empty slot
  char16_t units[kMaxKeywordUnits] = {};
  std::uint64_t tables = 0;
};

constexpr std::uint32_t kSlotCount = 1024;  // a power of two, over twice the keywords

struct KeywordIndex {
  KeywordSlot slots[kSlotCount] = {};
  int distinct = 0;

  constexpr KeywordIndex() {
    for (int id = 0; id < kKeywordTableCount; ++id) {
      for (const char16_t* entry = kKeywordTables[id]; *entry != 0; entry += 1 + *entry) {
        Insert(entry + 1, *entry, id);
      }
    }
  }

  // The slot that holds the word, or the empty slot where it would go.
  constexpr std::uint32_t Find(const char16_t* word, int length) const {
    return ProbeSlot(
        HashUnits(word, length), kSlotCount, [&](std::uint32_t i) { return slots[i].length == 0; },
        [&](std::uint32_t i) {
          return slots[i].length == length && SameUnits(slots[i].units, word, length);
        });
  }

  constexpr void Insert(const char16_t* word, int length, int id) {
    KeywordSlot& slot = slots[Find(word, length)];
    if (slot.length == 0) {
      slot.length = static_cast<std::uint8_t>(length);
      for (int k = 0; k < length; ++k) slot.units[k] = word[k];
      ++distinct;
    }
    slot.tables |= std::uint64_t{1} << id;
  }
};

inline constexpr KeywordIndex kKeywordIndex;
// Half the slots at least stay empty: a probe for a word the index lacks ends
// at an empty slot, and runs stay short.
static_assert(kKeywordIndex.distinct * 2 < static_cast<int>(kSlotCount));

constexpr int kEnglishStreet = KeywordTableId(ENG_ST_KEYWORD.data());
constexpr int kEnglishNumber = KeywordTableId(ENG_NB_KEYWORD.data());
constexpr int kEnglishStreet2 = KeywordTableId(ENG_ST_KEYWORD2.data());
constexpr int kEnglishFloor = KeywordTableId(ENG_FL_KEYWORD.data());
constexpr int kEnglishBuilding = KeywordTableId(ENG_BD_KEYWORD.data());

// Whether a step matches a word whose whole-word tables are `tables`.
bool StepMatches(const KeywordStep& step, const char16_t* word, int length,
                 std::uint64_t tables) {
  switch (step.match) {
    case Match::kWhole:
      if (step.table_id >= 0) return ((tables >> step.table_id) & 1) != 0;
      return IsKeyword(word, length, step.table);
    case Match::kEnding:
      return IsTailKeyword(word, length, step.table);
    case Match::kLongerEnding:
      return EndsWithEntry(word, length, step.table, false);
  }
  return false;
}

}  // namespace

std::uint64_t TablesHolding(const char16_t* word, int length) {
  if (length < 1 || length > static_cast<int>(kMaxKeywordUnits)) return 0;
  // An empty slot holds no tables, so a word the index lacks gives 0.
  return kKeywordIndex.slots[kKeywordIndex.Find(word, length)].tables;
}

bool IsKeyword(const char16_t* word, int length, const char16_t* table) {
  for (const char16_t* entry = table; *entry != 0; entry += 1 + *entry) {
    const int entry_length = *entry;
    if (entry_length == length) {
      if (SameUnits(word, entry + 1, entry_length)) return true;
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
  const std::uint64_t tables = TablesHolding(word, length);
  auto holds = [tables](int id) { return ((tables >> id) & 1) != 0; };

  const CountryProfile& profile = ProfileOf(country);

  // The general English lists (not for Japan and the Koreas).
  if (profile.english_lists != EnglishLists::kNone) {
    if (holds(kEnglishStreet)) {
      code = WT_STREET_KW;
    } else if (holds(kEnglishNumber)) {
      code = WT_NUMBER_KW;
    } else if (profile.english_lists == EnglishLists::kAll && holds(kEnglishStreet2)) {
      code = WT_STREET_KW;
    }
  }

  // The country's own lists: a match overrides the English one.
  bool matched_in_group = false;
  for (const KeywordStep& step : profile.typing.steps) {
    if (step.table == nullptr) break;
    if (step.new_group) matched_in_group = false;
    if (matched_in_group || !StepMatches(step, word, length, tables)) continue;
    code = step.code;
    matched_in_group = true;
    if (step.match != Match::kWhole) tail_match = 1;
  }

  // Floor and building words that no list has typed yet.
  if (code == WT_NONE) {
    if (holds(kEnglishFloor)) {
      code = WT_FLOOR_KW;
    } else if (holds(kEnglishBuilding)) {
      code = WT_BUILDING_KW;
    }
  }
  return code;
}

WordType TypeWord(const char16_t* text, int length, int country, int& tail_match) {
  if (length <= 0 || length >= kWordBufferUnits) return WT_NONE;
  // The copy is folded as it is made: accents first, then case, as
  // EupToEngWord and LowerWord would do one after the other.
  char16_t buffer[kWordBufferUnits] = {};
  for (int i = 0; i < length; ++i) buffer[i] = LowerUnit(FoldAccentUnit(text[i]));
  return GetWordType(buffer, length, tail_match, country);
}

}  // namespace addr::western
