// Small tests on the token list shared by the western searches and extractors.
// Every neighbour test is bounds-checked: a token outside the list never fits.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "western/word_info.h"

namespace addr {

inline bool IsCountryIn(int country, std::initializer_list<int> countries) {
  for (int member : countries) {
    if (member == country) return true;
  }
  return false;
}

inline bool IsTypeIn(WordType type, std::initializer_list<WordType> types) {
  for (WordType member : types) {
    if (member == type) return true;
  }
  return false;
}

// Token `index` exists and has one of `types`.
inline bool HasType(const Word_Info* words, int word_count, int index,
                    std::initializer_list<WordType> types) {
  return index >= 0 && index < word_count && IsTypeIn(words[index].type, types);
}

// The token is a separator written as `unit`.
inline bool IsSeparatorUnit(const char16_t* street, const Word_Info& token, char16_t unit) {
  return token.type == WT_SEPARATOR && street[token.start] == unit;
}

// A separator that joins the two numbers of a range: '-', '&' or a dash
// U+2010..U+2015.
inline bool IsRangeDash(const char16_t* street, const Word_Info& token) {
  if (token.type != WT_SEPARATOR) return false;
  const char16_t c = street[token.start];
  return c == u'-' || c == u'&' || (c >= u'\u2010' && c <= u'\u2015');
}

// The token's text equals `text` exactly (case and length).
inline bool TokenTextIs(const char16_t* street, const Word_Info& token, const char16_t* text) {
  int i = 0;
  for (; i < token.length; ++i) {
    if (text[i] == 0 || text[i] != street[token.start + i]) return false;
  }
  return text[i] == 0;
}

}  // namespace addr
