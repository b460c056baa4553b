// The English extractor.  English addresses put the house number first and the
// street keyword last (123 Main St), so the extractor anchors on the street
// keyword, a separator or the last plain word of the street and walks backward
// over the name words to the house number.  Around that it takes compass
// directions after the keyword, numbers that continue a street already found,
// the Canadian keyword-first form, the Singapore unit number and floor numbers.
#include <string_view>

#include "address/core.h"
#include "core/country_codes.h"
#include "western/eng_street.h"
#include "western/street_search.h"

namespace addr {
namespace {

using eng::TypeIn;

// Compass directions written after the street keyword, compared exactly.
constexpr std::u16string_view kDirectionWords[] = {
    u"South", u"North", u"West", u"East", u"SE", u"SW", u"NE", u"NW", u"S", u"N", u"W", u"E",
};

bool IsDirectionWord(const char16_t* street, const Word_Info& w) {
  if (w.length >= kWordBufferUnits) return false;
  const std::u16string_view text(street + w.start, static_cast<std::size_t>(w.length));
  for (std::u16string_view direction : kDirectionWords) {
    if (text == direction) return true;
  }
  return false;
}

void SetResult(Word_Info& result, int start, int end, std::uint8_t type) {
  result.start = start;
  result.length = end - start;
  result.type = type;
}

void SetFinding(Adr_Type_Entry& entry, int start, int length, int word_index) {
  entry.start = start;
  entry.length = length;
  entry.word_index = word_index;
}

// The anchor is a street keyword, a separator, or a plain word after which the
// street holds no Latin letter and no digit any more (the end of the street).
bool IsAnchor(const char16_t* street, const Word_Info& w, std::uint8_t type, int last) {
  if (type == WT_STREET_KW || type == WT_SEPARATOR) return true;
  return type == WT_WORD && IsLastEngWord(street + w.end(), street + last);
}

// Canadian keyword-first street with the number before the keyword
// (1200 rue Sainte-Catherine).
void TakeCanadianKeywordFirst(const Word_Info* words, int pos, int word_count,
                              Adr_Type_Info& found, Word_Info& result) {
  int name_words = 0;
  while (pos + name_words + 1 < word_count &&
         TypeIn(words[pos + name_words + 1].type, {WT_WORD, WT_ORDINAL, WT_NUMBER})) {
    ++name_words;
  }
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
    const int from = k > 0 && words[k - 1].type == WT_NUMBER_KW ? k - 1 : k;
    SetResult(result, words[from].start, name_end, 3);
  }

  // No number: the keyword and its name alone, when a separator stands before.
  if (result.type > 3 && separator > 0) {
    SetResult(result, words[pos].start, name_end, 4);
    SetFinding(found[4], result.start, result.length, pos + name_words);
  }
}

// Singapore unit number "#05-12" at token pos: the street name before it is
// kept without the unit.
void TakeSingaporeUnit(const Word_Info* words, int pos, Word_Info& result) {
  int name_words = 0;
  int separator = -1;
  int separators_before_unit = 0;
  int k = pos - 1;
  for (; k >= 0; --k) {
    const std::uint8_t t = words[k].type;
    if (separator < 0 && TypeIn(t, {WT_WORD, WT_STREET_KW, WT_NUMBER_KW})) {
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
      if (k > 0 && words[k - 1].type == WT_NUMBER_KW) --k;
      if (result.start < 0) SetResult(result, words[k].start, words[pos - 1].end(), 5);
    }
    break;
  }

  const bool name_opens_street =
      separator >= 0 || (k < 0 && separators_before_unit + name_words == pos);
  if (result.start < 0 && name_words > 0 && name_opens_street) {
    const int from = separator >= 0 ? words[separator + 1].start : words[0].start;
    const int last_name = separators_before_unit == 1 ? pos - 2 : pos - 1;
    SetResult(result, from, words[last_name].end(), 13);
  }
}

// A number token: continuation of the street found on the token before it,
// a Singapore unit number, or a floor number after a floor or building word.
void TakeNumber(const char16_t* street, Word_Info* words, int pos, Adr_Type_Info& found,
                int country, Word_Info& result) {
  const Word_Info& w = words[pos];
  const bool after_hash = w.start > 0 && street[w.start - 1] == u'#';

  const bool continues_street = result.start >= 0 && result.length >= 0 &&
                                result.start + result.length <= w.start && !after_hash &&
                                found[3].start >= 0 && found[3].word_index == pos - 1;
  if (continues_street) {
    result.length = w.end() - result.start;
    return;
  }
  if (country == kSG && pos > 2 && after_hash) {
    TakeSingaporeUnit(words, pos, result);
    return;
  }
  if (pos > 0 && TypeIn(words[pos - 1].type, {WT_FLOOR_KW, WT_BUILDING_KW})) {
    words[pos].type = WT_FLOOR_NUM;
  }
}

// A floor keyword ties the number after it, or the ordinal before it (3rd
// floor), as a floor number.
void MarkFloorNumber(Word_Info* words, int pos, int word_count) {
  if (pos + 1 < word_count && words[pos + 1].type == WT_NUMBER) {
    words[pos + 1].type = WT_FLOOR_NUM;
  } else if (pos > 0 && words[pos - 1].type == WT_ORDINAL) {
    words[pos - 1].type = WT_FLOOR_NUM;
  }
}

}  // namespace

void SearchEngTailStreet(const char16_t* street, Word_Info* words, int kw_index, int name_words,
                         Adr_Type_Info* findings, Word_Info& result) {
  Adr_Type_Info& found = *findings;
  const int a = kw_index;
  const std::uint8_t ta = words[a].type;
  // A separator anchor ends the street with the token before it.
  const int street_end = ta == WT_SEPARATOR && a > 0 ? words[a - 1].end() : words[a].end();
  const auto record_keyword = [&] { SetFinding(found[3], words[a].start, words[a].length, a); };

  int c = name_words;
  int s = -1;
  int k = a - 1;
  for (; k >= 0; --k) {
    const std::uint8_t t = words[k].type;

    // Name words (plain words, number keywords, ordinals) up to a separator.
    if (s < 0 && TypeIn(t, {WT_WORD, WT_NUMBER_KW, WT_ORDINAL})) {
      ++c;
      continue;
    }
    // A street keyword inside the name, while no street is found yet.
    if (s < 0 && t == WT_STREET_KW && found[3].start < 0) {
      ++c;
      continue;
    }

    // House number.
    if (t == WT_NUMBER && (c > 0 || ta == WT_STREET_KW)) {
      if (eng::ClosesNumberRange(street, words, k)) {
        --k;  // the loop steps once more: the range's first number is examined next
        continue;
      }
      if (k > 0 && words[k - 1].type == WT_NUMBER_KW) --k;  // No 5 Main St
      if (result.start < 0 || ta == WT_STREET_KW) {
        SetResult(result, words[k].start, street_end, ta == WT_STREET_KW ? 3 : 5);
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
    if (joins && t == WT_STREET_KW && s < 0 && result.start >= 0 && found[3].start >= 0 &&
        found[3].word_index == k) {
      result.length = street_end - result.start;
      if (ta == WT_STREET_KW) record_keyword();
      break;
    }

    // '&' between two name words.
    if (eng::JoinsNameWords(street, words, k)) {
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
  if (ta != WT_STREET_KW || !(result.start < 0 || result.type > 3) || c <= 0) return;
  const bool opens = s >= 0 || (k < 0 && c - name_words == a) ||
                     (k >= 0 && TypeIn(words[k].type, {WT_FLOOR_KW, WT_FLOOR_NUM,
                                                       WT_BUILDING_KW}));
  if (!opens) return;
  const int from = s >= 0 ? words[s + 1].start : k >= 0 ? words[k + 1].start : words[0].start;
  SetResult(result, from, words[a].end(), 4);
}

void GetRealEngStreet(const char16_t* street, int street_length, Word_Info* words,
                      int& first_word, int word_count, Adr_Type_Info* findings, int country,
                      Word_Info& result) {
  Adr_Type_Info& found = *findings;
  const int last = street_length - 1;
  for (int pos = first_word < 0 ? 0 : first_word; pos < word_count; ++pos) {
    std::uint8_t type = words[pos].type;
    int tail_match = 0;
    OtherStreetWord(street, words, pos, word_count, country, type, tail_match);

    if (IsAnchor(street, words[pos], type, last)) {
      // A plain word at the end is itself the last name word.
      const int name_words = type == WT_WORD ? tail_match + 1 : tail_match;
      SearchEngTailStreet(street, words, pos, name_words, findings, result);
      if (country == kCA && type == WT_STREET_KW) {
        TakeCanadianKeywordFirst(words, pos, word_count, found, result);
      }
    }

    if (type == WT_NUMBER) TakeNumber(street, words, pos, found, country, result);
    if (type == WT_FLOOR_KW) MarkFloorNumber(words, pos, word_count);

    // Compass direction right after the keyword of the street found (Main St NW).
    if (type == WT_WORD && result.start >= 0 && found[3].word_index >= 0 &&
        pos == found[3].word_index + 1 && IsDirectionWord(street, words[pos])) {
      result.length = words[pos].end() - result.start;
    }
  }
}

void GetRealEngStreet(const char16_t* street, Word_Info* words, int& first_word, int word_count,
                      Adr_Type_Info* findings, int country, Word_Info& result) {
  GetRealEngStreet(street, wcslena(street), words, first_word, word_count, findings, country,
                   result);
}

}  // namespace addr
