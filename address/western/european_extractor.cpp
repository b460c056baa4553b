// The European extractor: street keywords with the searches that suit the
// language, house numbers joined to streets found earlier, streets named
// without keyword, and floors marked beside floor keywords.
#include "western/european_extractor.h"

#include <algorithm>
#include <cstdint>

#include "address/core.h"
#include "western/keyword_searches.h"
#include "western/roman_numeral.h"

namespace addr::western {
namespace {

// ---- Anchor: a street keyword, and in French a separator or the last word -----------

bool IsAnchor(const Segment& seg, int pos, WordType type) {
  if (type == WT_STREET_KW) return true;
  if (!seg.profile.french_anchors) return false;
  // French streets may also end at a separator, or at a last plain word with
  // nothing word-like after it.
  if (type == WT_SEPARATOR) return true;
  return type == WT_WORD && IsLastEngWord(seg.street + seg.words[pos].end(), seg.LastUnit());
}

bool HeadPartRuns(const Segment& seg, const EuropeanSearches& searches, int pos,
                  int tail_match) {
  switch (searches.head) {
    case HeadPart::kNone:
      return false;
    case HeadPart::kAlways:
      return true;
    case HeadPart::kGuarded:
      return tail_match == 0 && !seg.Has(pos - 1, {WT_WORD, WT_STREET_KW, WT_NUMBER_KW, WT_LANE_KW,
                                                   WT_FLOOR_KW, WT_BUILDING_KW});
  }
  return false;
}

// Runs the country's searches around the anchor; returns the position of the
// last token the anchor took as its name.
int HandleAnchor(Segment& seg, int pos, int tail_match) {
  const EuropeanSearches& searches = seg.profile.searches;
  StreetCut& result = seg.result;
  int name_words = 0;
  int separator_index = -1;

  // Head part: keyword first, the name after it.
  if (HeadPartRuns(seg, searches, pos, tail_match)) {
    name_words = tail_match;
    separator_index = -1;
    SearchHeadStreet(seg, pos, name_words, separator_index);
    if (name_words > 0) {
      if (searches.head_number_after) {
        SearchHeadStrTailNum(seg, pos, name_words, separator_index);
      }
      const bool before = searches.head_number_before == HeadNumberFirst::kYes ||
                          (searches.head_number_before == HeadNumberFirst::kWhenNoHouseNumber &&
                           !seg.FoundStreetWithNumber());
      if (before) SearchHeadStrHeadNum(seg, pos, name_words, separator_index);
      pos = std::min(pos + name_words, seg.word_count - 1);
    }
  }

  // Tail part: the name before the keyword.
  const bool tail_runs =
      searches.tail == TailPart::kAlways ||
      (searches.tail == TailPart::kWhenNoHouseNumber && !seg.FoundStreetWithNumber());
  if (tail_runs) {
    name_words = tail_match;
    separator_index = -1;
    SearchTailStreet(seg, pos, name_words, separator_index);
    if (name_words > 0) {
      if (searches.tail_number == TailNumber::kAfter) {
        SearchTailStrTailNum(seg, pos, name_words, separator_index);
      } else if (searches.tail_number == TailNumber::kBefore) {
        SearchTailStrHeadNum(seg, pos, name_words, separator_index);
      }
    }
  }

  // Turkish join: a street ending right before this keyword takes the
  // keyword's house number ("... Cad. ... Sok. No 5").
  if (seg.profile.turkish_joining && seg.FoundStreet() && name_words == 0) {
    const std::int32_t result_end = result.end();
    const bool adjoins = (pos > 0 && result_end == seg.words[pos - 1].end()) ||
                         (pos > 1 && seg.words[pos - 1].type == WT_SEPARATOR &&
                          result_end == seg.words[pos - 2].end());
    if (adjoins) SearchTailStrTailNum(seg, pos, 0, separator_index);
  }
  return pos;
}

// ---- Number ---------------------------------------------------------------------------

// The six ways a house number may follow the street found without number: the
// street ends at token k and the number stands at `pos`.
bool FollowsStreet(const Segment& seg, int pos, int k) {
  const bool sep1 = seg.Has(pos - 1, {WT_SEPARATOR});
  const bool kw1 = seg.Has(pos - 1, {WT_NUMBER_KW});
  const bool sep2 = seg.Has(pos - 2, {WT_SEPARATOR});
  const bool kw2 = seg.Has(pos - 2, {WT_NUMBER_KW});
  const bool sep3 = seg.Has(pos - 3, {WT_SEPARATOR});
  const bool colon1 = seg.IsSeparatorUnit(pos - 1, u':');
  return k == pos - 1 ||                           // Mayor 12
         (k == pos - 2 && sep1) ||                 // Augusta, 10
         (k == pos - 2 && kw1) ||                  // Mayor Nº 12
         (k == pos - 3 && kw1 && sep2) ||          // Mayor, Nº 12
         (k == pos - 3 && colon1 && kw2) ||        // Mayor Nº: 12
         (k == pos - 4 && colon1 && kw2 && sep3);  // Mayor, Nº: 12
}

// The street found without number takes this number (not in French, where a
// number after the street belongs to what follows).
void JoinNumberToStreet(Segment& seg, int pos) {
  StreetCut& result = seg.result;
  Adr_Type_Entry& without = seg.findings[WT_LANE_KW];
  if (seg.profile.french_anchors || result.kind != StreetKind::kStreetWithoutNumber ||
      result.start < 0 || result.length < 0 || without.start < 0) {
    return;
  }
  const std::int32_t street_end = without.start + without.length;
  int k = 0;
  while (k < seg.word_count && seg.words[k].end() != street_end) ++k;
  if (k == seg.word_count || !FollowsStreet(seg, pos, k)) return;

  result.length = seg.NumberEnd(pos) - result.start;
  seg.findings[WT_STREET_KW] = {without.start, result.length, without.word_index};
  without = {-1, -1, -1};
}

// The second number of a range joins the street with its number.
bool CloseNumberRange(Segment& seg, int pos) {
  StreetCut& result = seg.result;
  if (pos > 1 && seg.IsRangeDash(pos - 1) && seg.words[pos - 2].type == WT_NUMBER &&
      seg.FoundStreetWithNumber() && result.end() == seg.words[pos - 2].end()) {
    result.length = seg.words[pos].end() - result.start;
    seg.findings[WT_STREET_KW].length = result.length;
    return true;
  }
  return false;
}

// A keyword-first name that holds a number ("Straße des 3. Oktober 12",
// "Strasse 1040 7"): where the name without keyword would end at the number
// inside the name (tokens first .. pos, the keyword first and at most one word
// between), it ends at the house number after it instead.  Only where the
// name comes before the keyword as a rule, so that a keyword opening the
// street is the name's own.  The words are written apart, as such names are
// printed.  Returns the token the slice ends at.
int HouseNumberAfterNumberedName(const Segment& seg, int first, int pos) {
  if (seg.profile.searches.tail != TailPart::kAlways || seg.words[first].type != WT_STREET_KW ||
      pos - first > 2 || !seg.IsAsciiDigits(pos) || !seg.LooseBlankGapsBetween(first, pos)) {
    return pos;
  }
  if (seg.IsPlainHouseNumber(pos + 1) && seg.LooseBlankGapAfter(pos)) return pos + 1;
  if (seg.Has(pos + 1, {WT_WORD}) && seg.IsPlainHouseNumber(pos + 2) &&
      seg.LooseBlankGapsBetween(pos, pos + 2)) {
    return pos + 2;
  }
  return pos;
}

// A few words before the first number of the street name a street without
// keyword ("Am Markt 5"); "box" and "Postfach" make a post-office box.
void NameWithoutKeyword(Segment& seg, int pos) {
  if (seg.result.kind != StreetKind::kNone || !seg.profile.names_streets_without_keyword) return;
  int count = 0;
  int separator = -1;
  bool number_keyword_seen = false;
  bool box = false;
  int k = pos - 1;
  for (; k >= 0; --k) {
    const WordType t = seg.words[k].type;
    if (separator < 0 && IsOneOf(t, {WT_WORD, WT_STREET_KW, WT_ORDINAL})) {
      ++count;
      if (count == 1 && t == WT_WORD && (seg.TextIs(k, u"box") || seg.TextIs(k, u"Postfach"))) {
        box = true;
      }
      continue;
    }
    // A floor number away from any floor keyword counts as a name word.
    if (separator < 0 && t == WT_FLOOR_NUM && !seg.Has(k - 1, {WT_FLOOR_KW}) &&
        !seg.Has(k + 1, {WT_FLOOR_KW})) {
      ++count;
      continue;
    }
    if (k == pos - 1 && t == WT_NUMBER_KW) {
      number_keyword_seen = true;
      continue;
    }
    if (t == WT_SEPARATOR) {
      if (count > 0) separator = k;
      if (k == pos - 1 || (number_keyword_seen && k == pos - 2)) continue;
      break;
    }
    break;
  }
  if (count < 1 || count > 5 || (k >= 0 && separator < 0)) return;

  const int first = separator >= 0 ? separator + 1 : 0;
  const std::int32_t start = seg.words[first].start;
  const int number = HouseNumberAfterNumberedName(seg, first, pos);
  seg.result = {start, seg.NumberEnd(number) - start,
                box ? StreetKind::kPostBox : StreetKind::kNameWithoutKeyword};
}

void HandleNumber(Segment& seg, int pos) {
  // A number after a floor or building keyword is a floor.
  if (seg.Has(pos - 1, {WT_FLOOR_KW, WT_BUILDING_KW})) {
    seg.words[pos].type = WT_FLOOR_NUM;
  } else {
    JoinNumberToStreet(seg, pos);
  }
  if (CloseNumberRange(seg, pos)) return;
  NameWithoutKeyword(seg, pos);
}

// ---- Plain word ------------------------------------------------------------------------

// A word right after the anchor of the street found belongs to it
// ("Dorpsstraat Oost 5" keeps "Oost").
void HandleWord(Segment& seg, int pos) {
  StreetCut& result = seg.result;
  Adr_Type_Entry* street = seg.StreetFinding();
  if (street == nullptr) return;
  Adr_Type_Entry& found = *street;
  const bool ends_phrase =
      pos == seg.word_count - 1 || seg.Has(pos + 1, {WT_SEPARATOR, WT_NUMBER_KW, WT_NUMBER});
  if (found.word_index >= 0 && found.word_index == pos - 1 && ends_phrase &&
      result.end() <= seg.words[pos].start) {
    result.length = seg.words[pos].end() - result.start;
    found.length = result.length;
  }
}

// ---- Floor keyword ----------------------------------------------------------------------

void HandleFloorKeyword(Segment& seg, int pos) {
  Word_Info* words = seg.words;
  if (seg.Has(pos + 1, {WT_NUMBER})) {
    words[pos + 1].type = WT_FLOOR_NUM;
  } else if (seg.Has(pos - 1, {WT_ORDINAL})) {
    words[pos - 1].type = WT_FLOOR_NUM;  // 3rd floor
  } else if (seg.Has(pos + 1, {WT_WORD}) && IsNumberEng(seg, pos + 1)) {
    words[pos + 1].type = WT_FLOOR_NUM;  // piano III
  } else if (seg.Has(pos - 1, {WT_WORD}) && IsNumberEng(seg, pos - 1)) {
    words[pos - 1].type = WT_FLOOR_NUM;  // II. emelet
  }
}

}  // namespace

void GetEupStreet(Segment& seg) {
  for (int pos = seg.first_word; pos < seg.word_count; ++pos) {
    // The token's type, refined by the abbreviations and compounds.
    WordType type = seg.words[pos].type;
    int tail_match = 0;
    OtherStreetWord(seg, pos, type, tail_match);

    if (IsAnchor(seg, pos, type)) {
      pos = HandleAnchor(seg, pos, tail_match);
    } else if (type == WT_NUMBER) {
      HandleNumber(seg, pos);
    } else if (type == WT_WORD) {
      HandleWord(seg, pos);
    } else if (type == WT_FLOOR_KW) {
      HandleFloorKeyword(seg, pos);
    }
  }
}

}  // namespace addr::western
