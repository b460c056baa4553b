// Searches around a street keyword: the anchor's re-typing, the two name
// counters and the four house-number searches.
#include "western/keyword_searches.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "address/core.h"
#include "western/country_profiles.h"
#include "western/token_helpers.h"

namespace addr {
namespace {

// ---- OtherStreetWord helpers -------------------------------------------------------

// Italian abbreviations written in two words around a full stop ("P.zza").
struct ItalianAbbreviation {
  const char16_t* head;
  const char16_t* tail;
};
constexpr ItalianAbbreviation kItalianAbbreviations[] = {
    {u"C", u"na"}, {u"P", u"zza"}, {u"V", u"le"}, {u"C", u"so"}};

bool IsItalianAbbreviation(const char16_t* street, const Word_Info* words, int index) {
  for (const ItalianAbbreviation& pair : kItalianAbbreviations) {
    if (TokenTextIs(street, words[index], pair.head) &&
        TokenTextIs(street, words[index + 1], pair.tail)) {
      return true;
    }
  }
  return false;
}

bool Contains(const char16_t* set, char16_t unit) {
  for (; *set != 0; ++set) {
    if (*set == unit) return true;
  }
  return false;
}

}  // namespace

void OtherStreetWord(const char16_t* street, Word_Info* words, int index, int word_count,
                     int country, WordType& type, int& tail_match) {
  if (index < 0 || index >= word_count) return;
  Word_Info& word = words[index];
  const CountryProfile& profile = ProfileOf(country);
  const int n = word.length;
  const char16_t c0 = street[word.start];

  // 1. Compound street names: only tail_match is wanted from the typing.
  if (type == WT_STREET_KW && n < kWordBufferUnits) {
    char16_t buffer[kWordBufferUnits] = {};
    for (int i = 0; i < n; ++i) buffer[i] = street[word.start + i];
    EupToEngWord(buffer);
    LowerWord(buffer);
    GetWordType(buffer, n, tail_match, country);
  }

  // 2. Italian abbreviations in two words.
  if (profile.two_word_abbreviations && type == WT_WORD && HasType(words, word_count, index + 1, {WT_WORD}) &&
      IsItalianAbbreviation(street, words, index)) {
    type = WT_STREET_KW;
  }

  // 3.-5. A single letter with a mark right behind it.
  if (type == WT_WORD && n == 1) {
    const char16_t c1 = street[word.start + 1];
    for (const LetterAbbreviation& abbreviation : profile.letter_abbreviations.forms) {
      if (abbreviation.letters != nullptr && Contains(abbreviation.letters, c0) && c1 != 0 &&
          Contains(abbreviation.marks, c1)) {
        type = WT_STREET_KW;
      }
    }
  }

  // 6. Russian "д" before a number is the house-number keyword "дом".
  if (profile.one_letter_house_keyword && HasType(words, word_count, index + 1, {WT_NUMBER}) && c0 == u'\u0434' &&
      word.type == WT_WORD && n == 1) {
    word.type = WT_NUMBER_KW;
    type = WT_NUMBER_KW;
  }
}

// ---- Counters ------------------------------------------------------------------------

namespace {

// Rules 2-4 of both counters, which hold only before a separator is passed.
bool IsNameWordBeforeSeparator(const Word_Info* words, int word_count, int i,
                               const Adr_Type_Info* findings) {
  const WordType t = words[i].type;
  // A floor keyword without a number beside it is a name word.
  if (t == WT_FLOOR_KW &&
      !HasType(words, word_count, i - 1, {WT_ORDINAL, WT_NUMBER, WT_FLOOR_NUM}) &&
      !HasType(words, word_count, i + 1, {WT_ORDINAL, WT_NUMBER, WT_FLOOR_NUM})) {
    return true;
  }
  if (t == WT_FLOOR_NUM && !HasType(words, word_count, i - 1, {WT_FLOOR_KW}) &&
      !HasType(words, word_count, i + 1, {WT_FLOOR_KW})) {
    return true;
  }
  // A second street keyword is a name word while no street has been found.
  return t == WT_STREET_KW && (*findings)[WT_STREET_KW].start < 0;
}

}  // namespace

void SearchHeadStreet(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                      int country, Adr_Type_Info* findings, int& name_words, int& separator_index) {
  const CountryProfile& profile = ProfileOf(country);
  for (int i = kw_index + 1; i < word_count; ++i) {
    const WordType t = words[i].type;
    const bool before_separator = separator_index < 0;
    if (t == WT_WORD || t == WT_ORDINAL) {
      ++name_words;
    } else if (before_separator && IsNameWordBeforeSeparator(words, word_count, i, findings)) {
      ++name_words;
    } else if (t == WT_NUMBER && HasType(words, word_count, i + 1, {WT_WORD}) &&
               (words[i + 1].length > 1 || name_words == 0)) {
      ++name_words;  // via 4 Novembre
    } else if (IsSeparatorUnit(street, words[i], u'&') &&
               HasType(words, word_count, i + 1, {WT_WORD})) {
      ++name_words;
    } else if (profile.number_after_keyword_names && t == WT_NUMBER && i == kw_index + 1) {
      ++name_words;
    } else if (profile.numbers_name && t == WT_NUMBER) {
      ++name_words;
    } else if (before_separator && t == WT_SEPARATOR) {
      separator_index = i;
    } else {
      return;
    }
  }
}

void SearchTailStreet(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                      int /*country*/, Adr_Type_Info* findings, int& name_words,
                      int& separator_index, Word_Info& result) {
  kw_index = std::min(kw_index, word_count - 1);
  int i = kw_index - 1;
  for (; i >= 0; --i) {
    const WordType t = words[i].type;
    const bool before_separator = separator_index < 0;
    if (before_separator && (t == WT_WORD || t == WT_NUMBER_KW || t == WT_ORDINAL)) {
      ++name_words;
    } else if (before_separator && IsNameWordBeforeSeparator(words, word_count, i, findings)) {
      ++name_words;
    } else if (before_separator && t == WT_NUMBER && i >= 1 && words[i - 1].type == WT_WORD &&
               words[i - 1].length >= 2) {
      ++name_words;
    } else if (IsSeparatorUnit(street, words[i], u'&') && i >= 1 && words[i - 1].type == WT_WORD) {
      ++name_words;
    } else if (t == WT_SEPARATOR &&
               !(HasType(words, word_count, i + 1, {WT_SEPARATOR}) && i < kw_index - 1)) {
      separator_index = i;  // one passed further back replaces the earlier one
    } else {
      break;
    }
  }
  if (i < 0) return;

  // Joining: the walk stopped at the keyword of the street found earlier, so
  // that street is stretched up to this anchor.
  const Word_Info& anchor = words[kw_index];
  const bool anchor_joins =
      anchor.type == WT_STREET_KW || (anchor.type == WT_SEPARATOR && name_words >= 1);
  Adr_Type_Entry& street_found = (*findings)[WT_STREET_KW];
  if (anchor_joins && words[i].type == WT_STREET_KW && separator_index < 0 && result.start >= 0 &&
      street_found.start >= 0 && street_found.word_index == i) {
    if (anchor.type == WT_STREET_KW) {
      result.length = anchor.end() - result.start;
      street_found = {anchor.start, anchor.length, kw_index};
    } else {
      result.length = words[kw_index - 1].end() - result.start;
    }
  }
}

// ---- Number searches --------------------------------------------------------------------

namespace {

struct Anchor {
  WordType type;
  int tail_match;
};

Anchor RefineAnchor(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                    int country) {
  Anchor anchor{words[kw_index].type, 0};
  OtherStreetWord(street, words, kw_index, word_count, country, anchor.type, anchor.tail_match);
  return anchor;
}

// End of the house number at token i, stretched over a one-letter word ("12 B").
std::int32_t NumberEnd(const Word_Info* words, int word_count, int i) {
  if (HasType(words, word_count, i + 1, {WT_WORD}) && words[i + 1].length == 1) {
    return words[i + 1].end();
  }
  return words[i].end();
}

// Forward number range at token i: a dash and a second number follow, and no
// floor keyword follows the second number.
bool StartsForwardRange(const char16_t* street, const Word_Info* words, int word_count, int i) {
  return i < word_count - 2 && IsRangeDash(street, words[i + 1]) &&
         words[i + 2].type == WT_NUMBER &&
         !(i < word_count - 3 && words[i + 3].type == WT_FLOOR_KW);
}

// Backward number range at token i: a dash and a first number stand before it,
// and no floor keyword before the first number.
bool EndsBackwardRange(const char16_t* street, const Word_Info* words, int i) {
  return i >= 2 && IsRangeDash(street, words[i - 1]) && words[i - 2].type == WT_NUMBER &&
         !(i > 2 && words[i - 3].type == WT_FLOOR_KW);
}

bool OpensSegment(const Word_Info* words, int kw_index) {
  return kw_index == 0 || IsTypeIn(words[kw_index - 1].type,
                                   {WT_SEPARATOR, WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW});
}

void RecordFinding(Adr_Type_Info* findings, WordType code, const Word_Info& result,
                   int word_index) {
  (*findings)[code] = {result.start, result.length, word_index};
}

// Street without number of a head keyword: the anchor to the last name token.
void HeadStreetWithoutNumber(const Word_Info* words, int kw_index, int last_name,
                             const Anchor& anchor, Adr_Type_Info* findings, Word_Info& result) {
  if (result.type > WT_STREET_KW && anchor.type == WT_STREET_KW && OpensSegment(words, kw_index)) {
    const std::int32_t start = words[kw_index].start;
    result = {start, words[last_name].end() - start, WT_LANE_KW};
    RecordFinding(findings, WT_LANE_KW, result, kw_index);
  }
}

int LastNameToken(int kw_index, int word_count, int name_words, int tail_match) {
  return std::clamp(kw_index + name_words - tail_match, 0, word_count - 1);
}

int FirstNameToken(int kw_index, int word_count, int name_words, int tail_match) {
  return std::clamp(kw_index + tail_match - name_words, 0, word_count - 1);
}

// Outcome of a backward walk from a name towards a house number.
struct BackwardWalk {
  int number = -1;      // the house number token, -1 = none
  int slice_from = -1;  // first token of the house-number slice
  int stopped_at = -1;  // token where the walk stopped, -1 = ran past token 0
  int own_separator = -1;
};

// The backward walk of SearchHeadStrHeadNum and SearchTailStrHeadNum: passes
// separators and one plain word, stops at a number keyword, at a number right
// after a floor keyword and at anything else; takes number ranges whole.
BackwardWalk WalkBackToNumber(const char16_t* street, const Word_Info* words, int from) {
  BackwardWalk walk;
  bool word_passed = false;
  for (int i = from; i >= 0; --i) {
    const WordType t = words[i].type;
    if (t == WT_SEPARATOR) {
      walk.own_separator = i;
      continue;
    }
    if (t == WT_NUMBER && !(i > 0 && words[i - 1].type == WT_FLOOR_KW)) {
      if (EndsBackwardRange(street, words, i)) {
        --i;  // the loop steps once more onto the range's first number
        continue;
      }
      walk.number = i;
      walk.slice_from = (i > 0 && words[i - 1].type == WT_NUMBER_KW) ? i - 1 : i;
      walk.stopped_at = i;
      return walk;
    }
    if (t == WT_WORD && !word_passed) {
      word_passed = true;
      continue;
    }
    walk.stopped_at = i;
    return walk;
  }
  return walk;
}

// The house number after token `from`: separators are passed, as are one
// number keyword and one plain word; a number that opens a range ("12 - 14")
// gives way to the range's second number. Returns the number's token, or -1
// when anything else comes first.
int HouseNumberAfter(const char16_t* street, const Word_Info* words, int word_count, int from) {
  bool number_keyword_passed = false;
  bool word_passed = false;
  for (int i = from; i < word_count; ++i) {
    const WordType t = words[i].type;
    if (t == WT_SEPARATOR) continue;
    if (t == WT_NUMBER) {
      if (StartsForwardRange(street, words, word_count, i)) {
        ++i;  // the loop steps once more onto the range's second number
        continue;
      }
      return i;
    }
    if (t == WT_NUMBER_KW && !number_keyword_passed) {
      number_keyword_passed = true;
      continue;
    }
    if (t == WT_WORD && !word_passed) {
      word_passed = true;
      continue;
    }
    return -1;
  }
  return -1;
}

}  // namespace

void SearchHeadStrTailNum(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                          int country, Adr_Type_Info* findings, int name_words,
                          int /*separator_index*/, Word_Info& result) {
  if (kw_index < 0 || kw_index >= word_count) return;
  // 1. The anchor, re-typed.
  const std::int32_t a = words[kw_index].start;
  const Anchor anchor = RefineAnchor(street, words, kw_index, word_count, country);
  // 2. The last name token.
  const int l = LastNameToken(kw_index, word_count, name_words, anchor.tail_match);
  // 3. The house number after the name.
  const int number = HouseNumberAfter(street, words, word_count, l + 1);
  if (number >= 0) {
    result = {a, NumberEnd(words, word_count, number) - a, WT_STREET_KW};
    RecordFinding(findings, WT_STREET_KW, result, kw_index);
  }
  // 4. Street without number.
  HeadStreetWithoutNumber(words, kw_index, l, anchor, findings, result);
}

void SearchHeadStrHeadNum(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                          int country, Adr_Type_Info* findings, int name_words,
                          int /*separator_index*/, Word_Info& result) {
  if (kw_index < 0 || kw_index >= word_count) return;
  const Anchor anchor = RefineAnchor(street, words, kw_index, word_count, country);
  const int l = LastNameToken(kw_index, word_count, name_words, anchor.tail_match);

  const BackwardWalk walk = WalkBackToNumber(street, words, kw_index - 1);
  if (walk.number >= 0) {
    const std::int32_t start = words[walk.slice_from].start;
    result = {start, words[l].end() - start, WT_STREET_KW};
    RecordFinding(findings, WT_STREET_KW, result, walk.number);
  }
  HeadStreetWithoutNumber(words, kw_index, l, anchor, findings, result);
}

void SearchTailStrTailNum(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                          int country, Adr_Type_Info* findings, int name_words, int separator_index,
                          Word_Info& result) {
  if (kw_index < 0 || kw_index >= word_count) return;
  const Anchor anchor = RefineAnchor(street, words, kw_index, word_count, country);
  const int f = FirstNameToken(kw_index, word_count, name_words, anchor.tail_match);
  const int first_slice_token =
      (separator_index >= 0 && separator_index + 1 < word_count) ? separator_index + 1 : f;
  const std::int32_t slice_start = words[first_slice_token].start;

  // The house number after the keyword; a number keyword may stand between.
  const int number = HouseNumberAfter(street, words, word_count, kw_index + 1);
  if (number >= 0) {
    const std::int32_t end = NumberEnd(words, word_count, number);
    // Turkish: a street found just before this name ("Sokak No 5") and this
    // one become a single slice.
    const bool joins_previous =
        ProfileOf(country).turkish_joining && (result.type == WT_STREET_KW || result.type == WT_LANE_KW) &&
        result.start >= 0 &&
        ((f >= 1 && result.end() == words[f - 1].end()) ||
         (f >= 2 && words[f - 1].type == WT_SEPARATOR && result.end() == words[f - 2].end()));
    if (joins_previous) {
      result.length = end - result.start;
      result.type = WT_STREET_KW;
    } else {
      result = {slice_start, end - slice_start, WT_STREET_KW};
    }
    RecordFinding(findings, WT_STREET_KW, result, kw_index);
    return;
  }

  // Street without number: the name must open its segment.
  const bool opens = separator_index >= 0 || f == 0 ||
                     IsTypeIn(words[f - 1].type, {WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW});
  if (anchor.type == WT_STREET_KW && (result.start < 0 || result.type > WT_STREET_KW) &&
      name_words > 0 && opens) {
    result = {slice_start, words[kw_index].end() - slice_start, WT_LANE_KW};
    RecordFinding(findings, WT_LANE_KW, result, kw_index);
  }
}

void SearchTailStrHeadNum(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                          int country, Adr_Type_Info* findings, int name_words,
                          int /*separator_index*/, Word_Info& result) {
  if (kw_index < 0 || kw_index >= word_count) return;
  const Anchor anchor = RefineAnchor(street, words, kw_index, word_count, country);
  const int f = FirstNameToken(kw_index, word_count, name_words, anchor.tail_match);
  const std::int32_t anchor_end = words[kw_index].end();

  const BackwardWalk walk = WalkBackToNumber(street, words, f - 1);
  if (walk.number >= 0) {
    const std::int32_t start = words[walk.slice_from].start;
    result = {start, anchor_end - start, WT_STREET_KW};
    RecordFinding(findings, WT_STREET_KW, result, kw_index);
    return;
  }

  // Street without number: from the token after the own separator, else from
  // token 0 when the walk ran past it, else after the token where it stopped.
  const bool ran_past = walk.stopped_at < 0;
  const bool stopped_at_floor = !ran_past && IsTypeIn(words[walk.stopped_at].type,
                                                      {WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW});
  if (anchor.type == WT_STREET_KW && (result.start < 0 || result.type > WT_STREET_KW) &&
      name_words > 0 && (walk.own_separator >= 0 || ran_past || stopped_at_floor)) {
    const int first = walk.own_separator >= 0 ? walk.own_separator + 1
                      : ran_past              ? 0
                                              : walk.stopped_at + 1;
    const std::int32_t start = words[first].start;
    result = {start, anchor_end - start, WT_LANE_KW};
    RecordFinding(findings, WT_LANE_KW, result, kw_index);
  }
}

}  // namespace addr
