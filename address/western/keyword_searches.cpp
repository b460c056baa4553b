// Searches around a street keyword: the anchor's re-typing, the two name
// counters and the four house-number searches.
#include "western/keyword_searches.h"

#include <algorithm>
#include <cstdint>

#include "address/core.h"

namespace addr::western {
namespace {

// ---- Re-typing the anchor ------------------------------------------------------------

// Italian abbreviations written in two words around a full stop ("P.zza").
struct TwoWordAbbreviation {
  const char16_t* head;
  const char16_t* tail;
};
constexpr TwoWordAbbreviation kTwoWordAbbreviations[] = {
    {u"C", u"na"}, {u"P", u"zza"}, {u"V", u"le"}, {u"C", u"so"}};

bool IsTwoWordAbbreviation(const Segment& seg, int index) {
  for (const TwoWordAbbreviation& pair : kTwoWordAbbreviations) {
    if (seg.TextIs(index, pair.head) && seg.TextIs(index + 1, pair.tail)) return true;
  }
  return false;
}

bool Contains(const char16_t* set, char16_t unit) {
  for (; *set != 0; ++set) {
    if (*set == unit) return true;
  }
  return false;
}

// One letter with a mark right behind it ("C/", "R.", "u.").
bool IsLetterAbbreviation(const Segment& seg, int index) {
  const Word_Info& word = seg.words[index];
  const char16_t letter = seg.street[word.start];
  const char16_t mark = seg.street[word.start + 1];
  for (const LetterAbbreviation& form : seg.profile.letter_abbreviations.forms) {
    if (form.letters != nullptr && Contains(form.letters, letter) && mark != 0 &&
        Contains(form.marks, mark)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void OtherStreetWord(Segment& seg, int index, WordType& type, int& tail_match) {
  if (index < 0 || index >= seg.word_count) return;
  Word_Info& word = seg.words[index];
  const CountryProfile& profile = seg.profile;

  // Compound street names: only tail_match is wanted from the typing.
  if (type == WT_STREET_KW && seg.TailMatch(index) != 0) tail_match = 1;

  if (profile.two_word_abbreviations && type == WT_WORD && seg.Has(index + 1, {WT_WORD}) &&
      IsTwoWordAbbreviation(seg, index)) {
    type = WT_STREET_KW;
  }

  if (type == WT_WORD && word.length == 1 && IsLetterAbbreviation(seg, index)) {
    type = WT_STREET_KW;
  }

  // Russian "д" before a number is the house-number keyword "дом".
  if (profile.one_letter_house_keyword && seg.Has(index + 1, {WT_NUMBER}) &&
      seg.street[word.start] == u'\u0434' && word.type == WT_WORD && word.length == 1) {
    word.type = WT_NUMBER_KW;
    type = WT_NUMBER_KW;
  }
}

// ---- Counters ------------------------------------------------------------------------

namespace {

// Name words that count only before a separator is passed, in both counters.
bool IsNameWordBeforeSeparator(const Segment& seg, int i) {
  const WordType t = seg.words[i].type;
  // A floor keyword without a number beside it is a name word.
  if (t == WT_FLOOR_KW && !seg.Has(i - 1, {WT_ORDINAL, WT_NUMBER, WT_FLOOR_NUM}) &&
      !seg.Has(i + 1, {WT_ORDINAL, WT_NUMBER, WT_FLOOR_NUM})) {
    return true;
  }
  if (t == WT_FLOOR_NUM && !seg.Has(i - 1, {WT_FLOOR_KW}) && !seg.Has(i + 1, {WT_FLOOR_KW})) {
    return true;
  }
  // A second street keyword is a name word while no street has been found.
  return t == WT_STREET_KW && seg.findings[WT_STREET_KW].start < 0;
}

}  // namespace

void SearchHeadStreet(const Segment& seg, int kw_index, int& name_words, int& separator_index) {
  const CountryProfile& profile = seg.profile;
  for (int i = kw_index + 1; i < seg.word_count; ++i) {
    const WordType t = seg.words[i].type;
    const bool before_separator = separator_index < 0;
    if (t == WT_WORD || t == WT_ORDINAL) {
      ++name_words;
    } else if (before_separator && IsNameWordBeforeSeparator(seg, i)) {
      ++name_words;
    } else if (t == WT_NUMBER && seg.Has(i + 1, {WT_WORD}) &&
               (seg.words[i + 1].length > 1 || name_words == 0)) {
      ++name_words;  // via 4 Novembre
    } else if (seg.IsSeparatorUnit(i, u'&') && seg.Has(i + 1, {WT_WORD})) {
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

void SearchTailStreet(Segment& seg, int kw_index, int& name_words, int& separator_index) {
  const Word_Info* words = seg.words;
  kw_index = std::min(kw_index, seg.word_count - 1);
  int i = kw_index - 1;
  for (; i >= 0; --i) {
    const WordType t = words[i].type;
    const bool before_separator = separator_index < 0;
    if (before_separator && (t == WT_WORD || t == WT_NUMBER_KW || t == WT_ORDINAL)) {
      ++name_words;
    } else if (before_separator && IsNameWordBeforeSeparator(seg, i)) {
      ++name_words;
    } else if (before_separator && t == WT_NUMBER && i >= 1 && words[i - 1].type == WT_WORD &&
               words[i - 1].length >= 2) {
      ++name_words;
    } else if (seg.JoinsNameWords(i)) {
      ++name_words;
    } else if (t == WT_SEPARATOR && !(seg.Has(i + 1, {WT_SEPARATOR}) && i < kw_index - 1)) {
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
  StreetCut& result = seg.result;
  Adr_Type_Entry& street_found = seg.findings[WT_STREET_KW];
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

Anchor RefineAnchor(Segment& seg, int kw_index) {
  Anchor anchor{seg.words[kw_index].type, 0};
  OtherStreetWord(seg, kw_index, anchor.type, anchor.tail_match);
  return anchor;
}

bool OpensSegment(const Segment& seg, int kw_index) {
  return kw_index == 0 ||
         seg.Has(kw_index - 1, {WT_SEPARATOR, WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW});
}

void RecordResult(Segment& seg, WordType code, int word_index) {
  seg.Record(code, seg.result.start, seg.result.length, word_index);
}

// Street without number of a head keyword: the anchor to the last name token.
void HeadStreetWithoutNumber(Segment& seg, int kw_index, int last_name, const Anchor& anchor) {
  if (!seg.FoundStreetWithNumber() && anchor.type == WT_STREET_KW && OpensSegment(seg, kw_index)) {
    const std::int32_t start = seg.words[kw_index].start;
    seg.result = {start, seg.words[last_name].end() - start, StreetKind::kStreetWithoutNumber};
    RecordResult(seg, WT_LANE_KW, kw_index);
  }
}

int LastNameToken(const Segment& seg, int kw_index, int name_words, int tail_match) {
  return std::clamp(kw_index + name_words - tail_match, 0, seg.word_count - 1);
}

int FirstNameToken(const Segment& seg, int kw_index, int name_words, int tail_match) {
  return std::clamp(kw_index + tail_match - name_words, 0, seg.word_count - 1);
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
BackwardWalk WalkBackToNumber(const Segment& seg, int from) {
  const Word_Info* words = seg.words;
  BackwardWalk walk;
  bool word_passed = false;
  for (int i = from; i >= 0; --i) {
    const WordType t = words[i].type;
    if (t == WT_SEPARATOR) {
      walk.own_separator = i;
      continue;
    }
    if (t == WT_NUMBER && !seg.Has(i - 1, {WT_FLOOR_KW})) {
      if (seg.ClosesNumberRange(i)) {
        --i;  // the loop steps once more onto the range's first number
        continue;
      }
      walk.number = i;
      walk.slice_from = seg.Has(i - 1, {WT_NUMBER_KW}) ? i - 1 : i;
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
int HouseNumberAfter(const Segment& seg, int from) {
  bool number_keyword_passed = false;
  bool word_passed = false;
  for (int i = from; i < seg.word_count; ++i) {
    const WordType t = seg.words[i].type;
    if (t == WT_SEPARATOR) continue;
    if (t == WT_NUMBER) {
      if (seg.OpensNumberRange(i)) {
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

void SearchHeadStrTailNum(Segment& seg, int kw_index, int name_words, int /*separator_index*/) {
  if (kw_index < 0 || kw_index >= seg.word_count) return;
  const std::int32_t start = seg.words[kw_index].start;
  const Anchor anchor = RefineAnchor(seg, kw_index);
  const int last_name = LastNameToken(seg, kw_index, name_words, anchor.tail_match);
  const int number = HouseNumberAfter(seg, last_name + 1);
  if (number >= 0) {
    seg.result = {start, seg.NumberEnd(number) - start, StreetKind::kStreetWithNumber};
    RecordResult(seg, WT_STREET_KW, kw_index);
  }
  HeadStreetWithoutNumber(seg, kw_index, last_name, anchor);
}

void SearchHeadStrHeadNum(Segment& seg, int kw_index, int name_words, int /*separator_index*/) {
  if (kw_index < 0 || kw_index >= seg.word_count) return;
  const Anchor anchor = RefineAnchor(seg, kw_index);
  const int last_name = LastNameToken(seg, kw_index, name_words, anchor.tail_match);

  const BackwardWalk walk = WalkBackToNumber(seg, kw_index - 1);
  if (walk.number >= 0) {
    const std::int32_t start = seg.words[walk.slice_from].start;
    seg.result = {start, seg.words[last_name].end() - start, StreetKind::kStreetWithNumber};
    RecordResult(seg, WT_STREET_KW, walk.number);
  }
  HeadStreetWithoutNumber(seg, kw_index, last_name, anchor);
}

void SearchTailStrTailNum(Segment& seg, int kw_index, int name_words, int separator_index) {
  if (kw_index < 0 || kw_index >= seg.word_count) return;
  const Word_Info* words = seg.words;
  StreetCut& result = seg.result;
  const Anchor anchor = RefineAnchor(seg, kw_index);
  const int f = FirstNameToken(seg, kw_index, name_words, anchor.tail_match);
  const int first_slice_token =
      (separator_index >= 0 && separator_index + 1 < seg.word_count) ? separator_index + 1 : f;
  const std::int32_t slice_start = words[first_slice_token].start;

  // The house number after the keyword; a number keyword may stand between.
  const int number = HouseNumberAfter(seg, kw_index + 1);
  if (number >= 0) {
    const std::int32_t end = seg.NumberEnd(number);
    // Turkish: a street found just before this name ("Sokak No 5") and this
    // one become a single slice.
    const bool joins_previous =
        seg.profile.turkish_joining && seg.FoundStreet() && result.start >= 0 &&
        ((f >= 1 && result.end() == words[f - 1].end()) ||
         (f >= 2 && words[f - 1].type == WT_SEPARATOR && result.end() == words[f - 2].end()));
    if (joins_previous) {
      result.length = end - result.start;
      result.kind = StreetKind::kStreetWithNumber;
    } else {
      result = {slice_start, end - slice_start, StreetKind::kStreetWithNumber};
    }
    RecordResult(seg, WT_STREET_KW, kw_index);
    return;
  }

  // Street without number: the name must open its segment.
  const bool opens = separator_index >= 0 || f == 0 ||
                     seg.Has(f - 1, {WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW});
  if (anchor.type == WT_STREET_KW && (result.start < 0 || !seg.FoundStreetWithNumber()) &&
      name_words > 0 && opens) {
    result = {slice_start, words[kw_index].end() - slice_start, StreetKind::kStreetWithoutNumber};
    RecordResult(seg, WT_LANE_KW, kw_index);
  }
}

void SearchTailStrHeadNum(Segment& seg, int kw_index, int name_words, int /*separator_index*/) {
  if (kw_index < 0 || kw_index >= seg.word_count) return;
  const Word_Info* words = seg.words;
  StreetCut& result = seg.result;
  const Anchor anchor = RefineAnchor(seg, kw_index);
  const int f = FirstNameToken(seg, kw_index, name_words, anchor.tail_match);
  const std::int32_t anchor_end = words[kw_index].end();

  const BackwardWalk walk = WalkBackToNumber(seg, f - 1);
  if (walk.number >= 0) {
    const std::int32_t start = words[walk.slice_from].start;
    result = {start, anchor_end - start, StreetKind::kStreetWithNumber};
    RecordResult(seg, WT_STREET_KW, kw_index);
    return;
  }

  // Street without number: from the token after the own separator, else from
  // token 0 when the walk ran past it, else after the token where it stopped.
  const bool ran_past = walk.stopped_at < 0;
  const bool stopped_at_floor =
      !ran_past && seg.Has(walk.stopped_at, {WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW});
  if (anchor.type == WT_STREET_KW && (result.start < 0 || !seg.FoundStreetWithNumber()) &&
      name_words > 0 && (walk.own_separator >= 0 || ran_past || stopped_at_floor)) {
    const int first = walk.own_separator >= 0 ? walk.own_separator + 1
                      : ran_past              ? 0
                                              : walk.stopped_at + 1;
    const std::int32_t start = words[first].start;
    result = {start, anchor_end - start, StreetKind::kStreetWithoutNumber};
    RecordResult(seg, WT_LANE_KW, kw_index);
  }
}

}  // namespace addr::western
