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
  if (w.length >= kWordBufferUnits) return false;
  const std::u16string_view text(seg.street + w.start, static_cast<std::size_t>(w.length));
  for (std::u16string_view direction : kDirectionWords) {
    if (text == direction) return true;
  }
  return false;
}

void SetResult(Segment& seg, int start, int end, WordType type) {
  seg.result = {start, end - start, type};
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
    SetResult(seg, words[from].start, name_end, WT_STREET_KW);
  }

  // No number: the keyword and its name alone, when a separator stands before.
  if (seg.result.type > WT_STREET_KW && separator > 0) {
    SetResult(seg, words[pos].start, name_end, WT_LANE_KW);
    seg.Record(WT_LANE_KW, seg.result.start, seg.result.length, pos + name_words);
  }
}

// Singapore unit number "#05-12" at token pos: the street name before it is
// kept without the unit.
void TakeUnitNumber(Segment& seg, int pos) {
  const Word_Info* words = seg.words;
  Word_Info& result = seg.result;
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
      if (result.start < 0) SetResult(seg, words[k].start, words[pos - 1].end(), WT_NUMBER_KW);
    }
    break;
  }

  const bool name_opens_street =
      separator >= 0 || (k < 0 && separators_before_unit + name_words == pos);
  if (result.start < 0 && name_words > 0 && name_opens_street) {
    const int from = separator >= 0 ? words[separator + 1].start : words[0].start;
    const int last_name = separators_before_unit == 1 ? pos - 2 : pos - 1;
    SetResult(seg, from, words[last_name].end(), WT_SEPARATOR);
  }
}

// A number token: continuation of the street found on the token before it,
// a Singapore unit number, or a floor number after a floor or building word.
void TakeNumber(Segment& seg, int pos) {
  const Word_Info& w = seg.words[pos];
  Word_Info& result = seg.result;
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
  if (seg.Has(pos - 1, {WT_FLOOR_KW, WT_BUILDING_KW})) seg.words[pos].type = WT_FLOOR_NUM;
}

// A floor keyword ties the number after it, or the ordinal before it (3rd
// floor), as a floor number.
void MarkFloorNumber(Segment& seg, int pos) {
  if (seg.Has(pos + 1, {WT_NUMBER})) {
    seg.words[pos + 1].type = WT_FLOOR_NUM;
  } else if (seg.Has(pos - 1, {WT_ORDINAL})) {
    seg.words[pos - 1].type = WT_FLOOR_NUM;
  }
}

}  // namespace

void SearchEngTailStreet(Segment& seg, int kw_index, int name_words) {
  const Word_Info* words = seg.words;
  Word_Info& result = seg.result;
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
      if (seg.Has(k - 1, {WT_NUMBER_KW})) --k;  // No 5 Main St
      if (result.start < 0 || ta == WT_STREET_KW) {
        SetResult(seg, words[k].start, street_end,
                  ta == WT_STREET_KW ? WT_STREET_KW : WT_NUMBER_KW);
        if (ta == WT_STREET_KW) {
          record_keyword();
          break;
        }
      }
      if (c > 0) break;
      continue;
    }

    // The street found earlier on this very keyword is stretched up to here.
    const bool joins = ta == WT_STREET_KW || (ta == WT_SEPARATOR && c > 0);
    if (joins && t == WT_STREET_KW && s < 0 && result.start >= 0 && street_found.start >= 0 &&
        street_found.word_index == k) {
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
  if (ta != WT_STREET_KW || !(result.start < 0 || result.type > WT_STREET_KW) || c <= 0) return;
  const bool opens = s >= 0 || (k < 0 && c - name_words == a) ||
                     seg.Has(k, {WT_FLOOR_KW, WT_FLOOR_NUM, WT_BUILDING_KW});
  if (!opens) return;
  const int from = s >= 0 ? words[s + 1].start : k >= 0 ? words[k + 1].start : words[0].start;
  SetResult(seg, from, words[a].end(), WT_LANE_KW);
}

void GetRealEngStreet(Segment& seg) {
  const Adr_Type_Entry& street_found = seg.findings[WT_STREET_KW];
  for (int pos = seg.first_word < 0 ? 0 : seg.first_word; pos < seg.word_count; ++pos) {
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

    // Compass direction right after the keyword of the street found (Main St NW).
    if (type == WT_WORD && seg.result.start >= 0 && street_found.word_index >= 0 &&
        pos == street_found.word_index + 1 && IsDirectionWord(seg, pos)) {
      seg.result.length = seg.words[pos].end() - seg.result.start;
    }
  }
}

}  // namespace addr::western
