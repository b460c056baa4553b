// Word typing of the western street extractor: the keyword lookups over the
// length-prefixed tables of western/keyword_tables.h, and the type of one word
// for one country.
#pragma once

#include <cstdint>

#include "western/word_info.h"

namespace addr::western {

// A keyword table is a run of entries, each a length unit L (1..15) followed by
// the L code units of the word, ended by one unit 0.  Entries are ordered
// longest first and already lower-cased and accent-folded.  The tables
// themselves are in western/keyword_tables.h.

// True when `word` (NUL-terminated after `length` units) equals an entry.
bool IsKeyword(const char16_t* word, int length, const char16_t* table);

// The keyword tables (kKeywordTables of keyword_tables.h) that hold the whole
// word, as a mask by table number: one hashed lookup, the same answer as
// IsKeyword on each table.
std::uint64_t TablesHolding(const char16_t* word, int length);

// True when `word` ends with an entry (or equals one).
bool IsTailKeyword(const char16_t* word, int length, const char16_t* table);

// Word type of a folded, lower-cased word of 1..31 units for the country.
// Sets tail_match to 1 when a word ending decided the type; never clears it.
WordType GetWordType(const char16_t* word, int length, int& tail_match, int country);

// Copies a word of the street (at most kWordBufferUnits - 1 units), folds its
// accents, lowers its case and types it; WT_NONE for a longer word, which is
// never looked up.
WordType TypeWord(const char16_t* text, int length, int country, int& tail_match);

}  // namespace addr::western
