// Records shared by the western street extractors: the word types, the token
// record and the per-type findings.
#pragma once

#include <cstdint>

namespace addr::western {

// ---- Word-type codes ---------------------------------------------------------
// One byte per token.  The same codes index Adr_Type_Info.  Codes 0, 1 and 9
// are unused.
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
// One token of a street: position and extent in code units of the caller's
// street, its word type, and whether a keyword ending typed it (the driver
// types every word once and keeps that for the searches).
struct Word_Info {
  std::int32_t start = -1;
  std::int32_t length = -1;
  WordType type = WT_NONE;
  // 1 when the word was typed a street keyword by its ending (Hauptstrasse,
  // Kalverstraat), else 0.
  std::uint8_t tail_match = 0;

  // Position right after the token's last code unit.
  constexpr std::int32_t end() const { return start + length; }
};

// ---- The result record -------------------------------------------------------------
// What kind of slice an extraction has found so far.
enum class StreetKind : std::uint8_t {
  kNone,                  // nothing yet
  kStreetWithNumber,      // street keyword, name and house number
  kStreetWithoutNumber,   // street keyword and name (a lane number, in romanised Asian streets)
  kNameWithoutKeyword,    // house number and a name without street keyword
  kPostBox,               // "Postfach 1234", "box 12"
  kNameBeforeUnitNumber,  // a Singapore name before its unit number "#05-12"
  kBlockNumber,           // a Japanese block number (1-2-3) to the end of the street
  kAfterFloorPhrase,      // the rest of the street after a floor phrase (5F, 3 Floor)
  kAfterBuildingPhrase,   // ... after a building word and its number
  kAfterPhraseNumber,     // ... after the separator behind a floor or building number
};

// The street slice found so far (code units of the caller's street) and its kind.
struct StreetCut {
  std::int32_t start = -1;
  std::int32_t length = -1;
  StreetKind kind = StreetKind::kNone;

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

}  // namespace addr::western
