// The English extractor.  English addresses put the house number first and the
// street keyword last (123 Main St), so the extractor anchors on the street
// keyword, a separator or the last plain word of the street and walks backward
// over the name words to the house number.  Around that it takes compass
// directions after the keyword, numbers that continue a street already found,
// the Canadian keyword-first form, the Singapore unit number and floor numbers.
#include "western/english_extractor.h"

#include <string_view>

#include "address/core.h"
#include "western/keyword_searches.h"

namespace addr::western {
namespace {

// Compass directions written after the street keyword, compared exactly.
constexpr std::u16string_view kDirectionWords[] = {
    u"South", u"North", u"West", u"East", u"SE", u"SW", u"NE", u"NW", u"S", u"N", u"W", u"E",
};

bool IsDirectionWord(const Segment& seg, int i) {
  const Word_Info& w = seg.words[i];
  const std::u16string_view text(seg.street + w.start, static_cast<std::size_t>(w.length));
  for (std::u16string_view direction : kDirectionWords) {
    if (text == direction) return true;
  }
  return false;
}

// Compass words in any ASCII case, compounds included, as grid cities write
// them around their roads (N, nw, Northeast, SOUTH).
constexpr std::u16string_view kCompassWords[] = {
    u"NORTHEAST", u"NORTHWEST", u"SOUTHEAST", u"SOUTHWEST", u"NORTH", u"SOUTH", u"EAST", u"WEST",
    u"NE",        u"NW",        u"SE",        u"SW",        u"N",     u"S",     u"E",    u"W",
};
constexpr int kLongestCompassWord = 9;

// Token i exists and its text, upper-cased in ASCII, is a compass word.
bool IsCompassWord(const Segment& seg, int i) {
  if (i < 0 || i >= seg.word_count) return false;
  const Word_Info& w = seg.words[i];
  if (w.length < 1 || w.length > kLongestCompassWord) return false;
  char16_t upper[kLongestCompassWord];
  for (int k = 0; k < w.length; ++k) {
    const char16_t c = seg.street[w.start + k];
    upper[k] = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  }
  const std::u16string_view text(upper, static_cast<std::size_t>(w.length));
  for (std::u16string_view word : kCompassWords) {
    if (text == word) return true;
  }
  return false;
}

// Token i is a plain word that names a compass direction.
bool IsCompassPlainWord(const Segment& seg, int i) {
  return seg.Has(i, {WT_WORD}) && IsCompassWord(seg, i);
}

// Words that name a storey when an ordinal stands before them (9th floor).
bool IsStoreyWord(const Segment& seg, int i) {
  const Word_Info& w = seg.words[i];
  if (w.length < 2 || w.length > 5) return false;
  char16_t lower[5];
  for (int k = 0; k < w.length; ++k) {
    const char16_t c = seg.street[w.start + k];
    lower[k] = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
  }
  const std::u16string_view text(lower, static_cast<std::size_t>(w.length));
  return text == u"floor" || text == u"fl" || text == u"level";
}

// Token i is a storey word with the ordinal of its storey before it (already
// marked as a floor number, or still an ordinal): "9th floor".
bool IsOrdinalStorey(const Segment& seg, int i) {
  return seg.Has(i, {WT_FLOOR_KW}) && IsStoreyWord(seg, i) &&
         seg.Has(i - 1, {WT_FLOOR_NUM, WT_ORDINAL});
}

void SetResult(Segment& seg, int start, int end, StreetKind kind) {
  seg.result = {start, end - start, kind};
}

// The anchor is a street keyword, a separator, or a plain word after which the
// street holds no Latin letter and no digit any more (the end of the street).
bool IsAnchor(const Segment& seg, int pos, WordType type) {
  if (type == WT_STREET_KW || type == WT_SEPARATOR) return true;
  return type == WT_WORD && IsLastEngWord(seg.street + seg.words[pos].end(), seg.LastUnit());
}

// Canadian keyword-first street with the number before the keyword
// (1200 rue Sainte-Catherine).
void TakeKeywordFirstStreet(Segment& seg, int pos) {
  const Word_Info* words = seg.words;
  int name_words = 0;
  while (seg.Has(pos + name_words + 1, {WT_WORD, WT_ORDINAL, WT_NUMBER})) ++name_words;
  if (name_words == 0) return;
  const int name_end = words[pos + name_words].end();

  // Walk back over separators; every number met (with its number keyword)
  // starts the slice, a number further back replacing a nearer one.
  int separator = -1;
  for (int k = pos - 1; k >= 0; --k) {
    if (words[k].type == WT_SEPARATOR) {
      separator = k;
      continue;
    }
    if (words[k].type != WT_NUMBER) break;
    const int from = seg.Has(k - 1, {WT_NUMBER_KW}) ? k - 1 : k;
    SetResult(seg, words[from].start, name_end, StreetKind::kStreetWithNumber);
  }

  // No number: the keyword and its name alone, when a separator stands before.
  if (!seg.FoundStreetWithNumber() && separator > 0) {
    SetResult(seg, words[pos].start, name_end, StreetKind::kStreetWithoutNumber);
    seg.Record(WT_LANE_KW, seg.result.start, seg.result.length, pos + name_words);
  }
}

// Singapore unit number "#05-12" at token pos: the street name before it is
// kept without the unit.
void TakeUnitNumber(Segment& seg, int pos) {
  const Word_Info* words = seg.words;
  StreetCut& result = seg.result;
  int name_words = 0;
  int separator = -1;
  int separators_before_unit = 0;
  int k = pos - 1;
  for (; k >= 0; --k) {
    const WordType t = words[k].type;
    if (separator < 0 && IsOneOf(t, {WT_WORD, WT_STREET_KW, WT_NUMBER_KW})) {
      ++name_words;
      continue;
    }
    if (t == WT_SEPARATOR) {
      if (k == pos - 1) {
        ++separators_before_unit;
      } else {
        separator = k;
      }
      continue;
    }
    // A house number before the name: house number and name without keyword.
    if (t == WT_NUMBER && name_words > 0) {
      if (seg.Has(k - 1, {WT_NUMBER_KW})) --k;
      if (result.start < 0) {
        SetResult(seg, words[k].start, words[pos - 1].end(), StreetKind::kNameWithoutKeyword);
      }
    }
    break;
  }

  const bool name_opens_street =
      separator >= 0 || (k < 0 && separators_before_unit + name_words == pos);
  if (result.start < 0 && name_words > 0 && name_opens_street) {
    const int from = separator >= 0 ? words[separator + 1].start : words[0].start;
    const int last_name = separators_before_unit == 1 ? pos - 2 : pos - 1;
    SetResult(seg, from, words[last_name].end(), StreetKind::kNameBeforeUnitNumber);
  }
}

// A number token: continuation of the street found on the token before it,
// a Singapore unit number, or a floor number after a floor or building word.
void TakeNumber(Segment& seg, int pos) {
  const Word_Info& w = seg.words[pos];
  StreetCut& result = seg.result;
  const Adr_Type_Entry& street_found = seg.findings[WT_STREET_KW];
  const bool after_hash = w.start > 0 && seg.street[w.start - 1] == u'#';

  const bool continues_street = result.start >= 0 && result.length >= 0 &&
                                result.start + result.length <= w.start && !after_hash &&
                                street_found.start >= 0 && street_found.word_index == pos - 1;
  if (continues_street) {
    result.length = w.end() - result.start;
    return;
  }
  if (seg.profile.unit_numbers && pos > 2 && after_hash) {
    TakeUnitNumber(seg, pos);
    return;
  }
  // After "9th floor" the storey is told by the ordinal, and the number that
  // follows is the house number of the address.
  if (seg.Has(pos - 1, {WT_FLOOR_KW, WT_BUILDING_KW}) && !IsOrdinalStorey(seg, pos - 1)) {
    seg.words[pos].type = WT_FLOOR_NUM;
  }
}

// A floor keyword ties the number after it, or the ordinal before it (3rd
// floor), as a floor number.  A storey word with an ordinal before it takes
// that ordinal and leaves the number after it alone: in "9th floor 450 North
// Wells St" 450 is the house number.
void MarkFloorNumber(Segment& seg, int pos) {
  if (seg.Has(pos - 1, {WT_ORDINAL}) && IsStoreyWord(seg, pos)) {
    seg.words[pos - 1].type = WT_FLOOR_NUM;
  } else if (seg.Has(pos + 1, {WT_NUMBER})) {
    seg.words[pos + 1].type = WT_FLOOR_NUM;
  } else if (seg.Has(pos - 1, {WT_ORDINAL})) {
    seg.words[pos - 1].type = WT_FLOOR_NUM;
  }
}

// ---- Rules of the backward search --------------------------------------------------

// A numbered road ("1500 42 Street", "4410 Highway 12 W", "2330 7200 South,"):
// the number k stands right before the road's last word, so it is the road's
// own number and the house number is the one in front of it (with at most one
// plain word between them, as in "Highway 12").  Returns the token where the
// house number is, k when the rule does not apply.
int HouseNumberBeforeRoadNumber(const Segment& seg, int a, int k) {
  const WordType ta = seg.words[a].type;
  const bool before_last_word =
      (k == a - 1 && (ta == WT_STREET_KW || IsCompassPlainWord(seg, a))) ||
      (k == a - 2 && ta == WT_SEPARATOR && IsCompassPlainWord(seg, a - 1));
  if (!before_last_word || !seg.IsAsciiDigits(k) || !seg.BlankGapAfter(k)) return k;
  if (seg.IsPlainHouseNumber(k - 1) && seg.BlankGapAfter(k - 1)) return k - 1;
  if (seg.Has(k - 1, {WT_WORD}) && seg.IsPlainHouseNumber(k - 2) && seg.BlankGapAfter(k - 2) &&
      seg.BlankGapAfter(k - 1)) {
    return k - 2;
  }
  return k;
}

// A fraction after the house number ("1418 1/2 Cedar Avenue"): one digit, a
// slash and one digit.  Returns the token where the house number starts.
int HouseNumberBeforeFraction(const Segment& seg, int k) {
  const Word_Info& w = seg.words[k];
  const char16_t* text = seg.street + w.start;
  const bool fraction = w.length == 3 && text[0] >= u'0' && text[0] <= u'9' && text[1] == u'/' &&
                        text[2] >= u'0' && text[2] <= u'9';
  return fraction && seg.IsPlainHouseNumber(k - 1) ? k - 1 : k;
}

// A road whose name follows its keyword ("4400 W. Avenue K", "7700 N. St.
// Charles", "2020 AVENUE OF THE PALMS"): the street found on keyword k runs
// on to the plain last word at `a` when at most two plain words stand between
// them and the keyword comes right after the house number the street starts
// with (a direction word may stand between them).
bool NameFollowsKeyword(const Segment& seg, int a, int k) {
  if (seg.words[a].type != WT_WORD || a - k - 1 > 2) return false;
  for (int i = k + 1; i < a; ++i) {
    if (seg.words[i].type != WT_WORD) return false;
  }
  const StreetCut& result = seg.result;
  if (result.end() != seg.words[k].end()) return false;
  const int number = IsCompassPlainWord(seg, k - 1) ? k - 2 : k - 1;
  return seg.Has(number, {WT_NUMBER}) && seg.words[number].start == result.start &&
         seg.LooseBlankGapsBetween(number, k);
}

// ---- Rules after the search -----------------------------------------------------------

// A compass direction after the street found, in any case and as a compound,
// also after a comma (", NW") or as the second letter of "N.W.": in a grid
// city it tells the street from another one.  The word must follow the end of
// the street as found so far, on its keyword, on the number right after the
// keyword, or on the first letter of a two-letter direction; "#E" is a unit.
bool TrailingDirectionExtends(const Segment& seg, int pos) {
  const Word_Info& w = seg.words[pos];
  if (w.start > 0 && seg.street[w.start - 1] == u'#') return false;
  if (!IsCompassWord(seg, pos)) return false;
  int j = pos - 1;
  if (seg.IsSeparatorUnit(j, u',')) {
    j = pos - 2;
    if (pos + 1 < seg.word_count &&
        !seg.Has(pos + 1, {WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW, WT_NUMBER, WT_SEPARATOR})) {
      return false;
    }
  }
  if (j < 0 || seg.result.end() != seg.words[j].end()) return false;
  const int anchor = seg.findings[WT_STREET_KW].word_index;
  return j == anchor || (j == anchor + 1 && seg.words[j].type == WT_NUMBER) ||
         (j == pos - 1 && w.length == 1 && seg.words[j].length == 1 && IsCompassWord(seg, j));
}

}  // namespace

void SearchEngTailStreet(Segment& seg, int kw_index, int name_words) {
  const Word_Info* words = seg.words;
  StreetCut& result = seg.result;
  Adr_Type_Entry& street_found = seg.findings[WT_STREET_KW];
  const int a = kw_index;
  const WordType ta = words[a].type;
  // A separator anchor ends the street with the token before it.
  const int street_end = ta == WT_SEPARATOR && a > 0 ? words[a - 1].end() : words[a].end();
  const auto record_keyword = [&] { street_found = {words[a].start, words[a].length, a}; };

  int c = name_words;
  int s = -1;
  int k = a - 1;
  for (; k >= 0; --k) {
    const WordType t = words[k].type;

    // Name words (plain words, number keywords, ordinals) up to a separator.
    if (s < 0 && IsOneOf(t, {WT_WORD, WT_NUMBER_KW, WT_ORDINAL})) {
      ++c;
      continue;
    }
    // A street keyword inside the name, while no street is found yet.
    if (s < 0 && t == WT_STREET_KW && street_found.start < 0) {
      ++c;
      continue;
    }

    // House number.
    if (t == WT_NUMBER && (c > 0 || ta == WT_STREET_KW)) {
      if (seg.ClosesNumberRange(k)) {
        --k;  // the loop steps once more: the range's first number is examined next
        continue;
      }
      k = HouseNumberBeforeRoadNumber(seg, a, k);
      k = HouseNumberBeforeFraction(seg, k);
      if (seg.Has(k - 1, {WT_NUMBER_KW})) --k;  // No 5 Main St
      if (result.start < 0 || ta == WT_STREET_KW) {
        SetResult(
            seg, words[k].start, street_end,
            ta == WT_STREET_KW ? StreetKind::kStreetWithNumber : StreetKind::kNameWithoutKeyword);
        if (ta == WT_STREET_KW) {
          record_keyword();
          break;
        }
      }
      if (c > 0) break;
      continue;
    }

    // The street found earlier on this very keyword is stretched up to here.
    if (t == WT_STREET_KW && s < 0 && result.start >= 0 && street_found.start >= 0 &&
        street_found.word_index == k &&
        (ta == WT_STREET_KW || (ta == WT_SEPARATOR && c > 0) || NameFollowsKeyword(seg, a, k))) {
      result.length = street_end - result.start;
      if (ta == WT_STREET_KW) record_keyword();
      break;
    }

    if (seg.JoinsNameWords(k)) {
      ++c;
      continue;
    }

    // One separator is passed; two in a row end the walk.
    if (t != WT_SEPARATOR) break;
    if (k < a - 1 && words[k + 1].type == WT_SEPARATOR) break;
    s = k;
  }

  // Street keyword without house number, when its name opens the street, a
  // segment, or follows a floor or building phrase.
  if (ta != WT_STREET_KW || !(result.start < 0 || !seg.FoundStreetWithNumber()) || c <= 0) return;
  const bool opens = s >= 0 || (k < 0 && c - name_words == a) ||
                     seg.Has(k, {WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW});
  if (!opens) return;
  const int from = s >= 0 ? words[s + 1].start : k >= 0 ? words[k + 1].start : words[0].start;
  SetResult(seg, from, words[a].end(), StreetKind::kStreetWithoutNumber);
}

void GetRealEngStreet(Segment& seg) {
  const Adr_Type_Entry& street_found = seg.findings[WT_STREET_KW];
  for (int pos = seg.first_word; pos < seg.word_count; ++pos) {
    WordType type = seg.words[pos].type;
    int tail_match = 0;
    OtherStreetWord(seg, pos, type, tail_match);

    if (IsAnchor(seg, pos, type)) {
      // A plain word at the end is itself the last name word.
      const int name_words = type == WT_WORD ? tail_match + 1 : tail_match;
      SearchEngTailStreet(seg, pos, name_words);
      if (seg.profile.keyword_first_streets && type == WT_STREET_KW) {
        TakeKeywordFirstStreet(seg, pos);
      }
    }

    if (type == WT_NUMBER) TakeNumber(seg, pos);
    if (type == WT_FLOOR_KW) MarkFloorNumber(seg, pos);

    // Compass direction after the street found (Main St NW, Main St, nw).
    if (type == WT_WORD && seg.result.start >= 0 && street_found.word_index >= 0 &&
        ((pos == street_found.word_index + 1 && IsDirectionWord(seg, pos)) ||
         TrailingDirectionExtends(seg, pos))) {
      seg.result.length = seg.words[pos].end() - seg.result.start;
    }
  }
}

}  // namespace addr::western
