// Internal pieces of the English and Latin-script Asian extractors: the
// backward search of the English extractor and a few token tests both use.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "western/word_info.h"

namespace addr {

// Walks backward from the anchor token `kw_index` over the name words to the
// house number and writes the slice into `result` (type 3 with a street
// keyword, 5 without one, 4 for a street keyword without house number).
// `name_words` is the count the walk starts from.
void SearchEngTailStreet(const char16_t* street, Word_Info* words, int kw_index, int name_words,
                         Adr_Type_Info* findings, Word_Info& result);

namespace eng {

inline bool TypeIn(WordType type, std::initializer_list<WordType> types) {
  for (WordType t : types) {
    if (t == type) return true;
  }
  return false;
}

// The character a one-unit token (a separator) is written with.
inline char16_t FirstUnit(const char16_t* street, const Word_Info& w) { return street[w.start]; }

// A separator written '-', '&' or as one of the dashes U+2010..U+2015.
inline bool IsRangeDash(const char16_t* street, const Word_Info& w) {
  if (w.type != WT_SEPARATOR) return false;
  const char16_t c = FirstUnit(street, w);
  return c == u'-' || c == u'&' || (c >= 0x2010 && c <= 0x2015);
}

// Token k closes a number range "12 - 14" (number, range dash, number) whose
// first number is token k - 2, unless a floor keyword stands before that range.
inline bool ClosesNumberRange(const char16_t* street, const Word_Info* words, int k) {
  return k > 1 && IsRangeDash(street, words[k - 1]) && words[k - 2].type == WT_NUMBER &&
         (k <= 2 || words[k - 3].type != WT_FLOOR_KW);
}

// A separator '&' with a plain word before it joins two name words.
inline bool JoinsNameWords(const char16_t* street, const Word_Info* words, int k) {
  return words[k].type == WT_SEPARATOR && FirstUnit(street, words[k]) == u'&' && k > 0 &&
         words[k - 1].type == WT_WORD;
}

}  // namespace eng
}  // namespace addr
