// Records and word typing shared by the western street extractors: the token
// record, the per-type findings, the word-type codes and the keyword lookups.
#pragma once

#include <cstdint>

namespace addr {

// ---- Word-type codes ---------------------------------------------------------
// One byte per token.  The same codes index Adr_Type_Info and tell what kind of
// find a result record holds.  Codes 0, 1 and 9 are unused.
enum WordType : std::uint8_t {
  WT_AREA_KW = 2,
  WT_STREET_KW = 3,
  WT_LANE_KW = 4,
  WT_NUMBER_KW = 5,
  WT_FLOOR_KW = 6,
  WT_FLOOR_NUM = 7,
  WT_BUILDING_KW = 8,
  WT_WORD = 10,
  WT_NUMBER = 11,
  WT_ORDINAL = 12,
  WT_SEPARATOR = 13,
  WT_NONE = 14,
};

// Token list capacity of one street, and the fixed word buffer of the driver.
inline constexpr int kMaxWords = 32;
inline constexpr int kWordBufferUnits = 32;

// ---- Word_Info -----------------------------------------------------------------
// One token of a street (position and extent in code units of the caller's
// street), and also the form in which a found slice is handed back (the result
// record: type 3 street with house number, 4 street without, 14 nothing yet;
// the extractors add their own kinds).
struct Word_Info {
  std::int32_t start = -1;
  std::int32_t length = -1;
  WordType type = WT_NONE;

  // Position right after the token's last code unit.
  constexpr std::int32_t end() const { return start + length; }
};

// ---- Adr_Type_Info ---------------------------------------------------------------
// The findings of one street: one entry per word-type code 0 to 8.
struct Adr_Type_Entry {
  std::int32_t start = -1;
  std::int32_t length = -1;
  std::int32_t word_index = -1;
};

inline constexpr int kFindingEntries = 9;

struct Adr_Type_Info {
  Adr_Type_Entry entry[kFindingEntries];

  Adr_Type_Entry& operator[](WordType code) { return entry[code]; }
  const Adr_Type_Entry& operator[](WordType code) const { return entry[code]; }
};

// ---- Keyword lookups ---------------------------------------------------------------
// A keyword table is a run of entries, each a length unit L (1..15) followed by
// the L code units of the word, ended by one unit 0.  Entries are ordered
// longest first and already lower-cased and accent-folded.  The tables
// themselves are in western/keyword_tables.h.

// True when `word` (NUL-terminated after `length` units) equals an entry.
bool IsKeyword(const char16_t* word, int length, const char16_t* table);

// True when `word` ends with an entry (or equals one).
bool IsTailKeyword(const char16_t* word, int length, const char16_t* table);

// Word type of a folded, lower-cased word of 1..31 units for the country.
// Sets tail_match to 1 when a word ending decided the type; never clears it.
WordType GetWordType(const char16_t* word, int length, int& tail_match, int country);

}  // namespace addr
