/*
 * Keeps a bounded list of the newest tokens of a street and answers questions about their types,
 * text and the gaps between them. Tokens hold only positions, so the text tests read the units
 * back from the street. The range and gap tests build on the simpler checks of type and position.
 */
#include "western/segment.h"

#include <algorithm>

namespace addr::western {

// Keeps the pointer without copying the text, so the street must outlive the segment.
Segment::Segment(const char16_t* street_units, int length, int country_index)
    : street(street_units),
      street_length(length),
      country(country_index),
      profile(ProfileOf(country_index)) {}

void Segment::Append(const Word_Info& token) {
  if (word_count == kMaxWords) {
    // One block move: a long street drops a token at almost every step.
    std::copy(words + 1, words + kMaxWords, words);
    --word_count;
    --first_word;
    // Findings must shift with the tokens: index 5 becomes 4, and index 0, whose token was
    // dropped, becomes -1 and stays there.
    for (Adr_Type_Entry& entry : findings.entry) {
      if (entry.word_index >= 0) --entry.word_index;
    }
  }
  words[word_count++] = token;
}

bool Segment::IsRangeDash(int i) const {
  if (!Has(i, {WT_SEPARATOR})) return false;
  const char16_t c = FirstUnit(i);
  return c == u'-' || c == u'&' || (c >= u'\u2010' && c <= u'\u2015');
}

// Needs a valid i. The final check rejects a mere prefix: "St" against "Str" stops at k = 2, where
// 'r' is left over.
bool Segment::TextIs(int i, const char16_t* text) const {
  const Word_Info& token = words[i];
  int k = 0;
  for (; k < token.length; ++k) {
    if (text[k] == 0 || text[k] != street[token.start + k]) return false;
  }
  return text[k] == 0;
}

// Leaves token i's own type to the caller; at i = 2, Has(-1) is simply false.
bool Segment::ClosesNumberRange(int i) const {
  return i >= 2 && IsRangeDash(i - 1) && words[i - 2].type == WT_NUMBER &&
         !Has(i - 3, {WT_FLOOR_KW});
}

bool Segment::OpensNumberRange(int i) const {
  return i < word_count - 2 && IsRangeDash(i + 1) && words[i + 2].type == WT_NUMBER &&
         !Has(i + 3, {WT_FLOOR_KW});
}

bool Segment::JoinsNameWords(int i) const {
  return IsSeparatorUnit(i, u'&') && Has(i - 1, {WT_WORD});
}

std::int32_t Segment::NumberEnd(int i) const {
  if (Has(i + 1, {WT_WORD}) && words[i + 1].length == 1) return words[i + 1].end();
  return words[i].end();
}

namespace {
bool IsAsciiDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
}  // namespace

bool Segment::IsAsciiDigits(int i) const {
  if (i < 0 || i >= word_count) return false;
  const char16_t* text = street + words[i].start;
  for (int k = 0; k < words[i].length; ++k) {
    if (!IsAsciiDigit(text[k])) return false;
  }
  return words[i].length > 0;
}

// For "12B" n drops from 3 to 2 and both digits pass; "12AB" fails on 'A'. A lone letter keeps n =
// 1 and fails as a non-digit.
bool Segment::IsPlainHouseNumber(int i) const {
  if (!Has(i, {WT_NUMBER})) return false;
  const char16_t* text = street + words[i].start;
  int n = words[i].length;
  if (n > 1 && IsAsciiLetter(text[n - 1])) --n;
  for (int k = 0; k < n; ++k) {
    if (!IsAsciiDigit(text[k])) return false;
  }
  return n > 0;
}

bool Segment::GapAfter(int i, bool loose) const {
  if (i < 0 || i + 1 >= word_count) return false;
  std::int32_t p = words[i].end();
  const std::int32_t next = words[i + 1].start;
  // With tokens "Str" and "12", "Str. 12" passes when loose, but "Str.12" fails because no blank
  // remains after the dot.
  if (loose && p < next && street[p] == u'.') ++p;
  if (p >= next) return false;
  for (; p < next; ++p) {
    if (street[p] != u' ') return false;
  }
  return true;
}

// The gap after `to` is not examined, and from >= to gives true.
bool Segment::LooseBlankGapsBetween(int from, int to) const {
  for (int i = from; i < to; ++i) {
    if (!LooseBlankGapAfter(i)) return false;
  }
  return true;
}

}  // namespace addr::western
