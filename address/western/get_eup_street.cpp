// The European extractor: street keywords with the searches that suit the
// language, house numbers joined to streets found earlier, streets named
// without keyword, and floors marked beside floor keywords.
#include <algorithm>
#include <cstdint>

#include "address/core.h"
#include "core/country_codes.h"
#include "western/street_search.h"
#include "western/token_helpers.h"

namespace addr {
namespace {

// ---- Searches by country ------------------------------------------------------

enum class HeadPart : std::uint8_t {
  kNone,
  kAlways,
  // Only for a keyword that is not a word ending and opens its phrase.
  kGuarded,
};
enum class HeadNumberFirst : std::uint8_t { kNo, kYes, kWhenNoHouseNumber };
enum class TailPart : std::uint8_t {
  kNone,
  kAlways,
  kWhenNoHouseNumber,  // only when the result type is not 3 after the head part
};
enum class TailNumber : std::uint8_t { kNone, kAfter, kBefore };

struct EupSearches {
  int countries[9];  // -2: unused
  HeadPart head;
  bool head_number_after;              // SearchHeadStrTailNum
  HeadNumberFirst head_number_before;  // SearchHeadStrHeadNum
  TailPart tail;
  TailNumber tail_number;  // SearchTailStrTailNum or SearchTailStrHeadNum
};

constexpr int kUnused = -2;

// clang-format off
constexpr EupSearches kEupSearches[] = {
    {{kFR, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused},
     HeadPart::kAlways, false, HeadNumberFirst::kYes, TailPart::kWhenNoHouseNumber,
     TailNumber::kBefore},
    {{kIT, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused},
     HeadPart::kAlways, true, HeadNumberFirst::kWhenNoHouseNumber, TailPart::kNone,
     TailNumber::kNone},
    {{kES, kPT, kBR, kMX, kPL, kUnused, kUnused, kUnused, kUnused},
     HeadPart::kAlways, true, HeadNumberFirst::kNo, TailPart::kNone, TailNumber::kNone},
    {{kID, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused},
     HeadPart::kAlways, true, HeadNumberFirst::kNo, TailPart::kWhenNoHouseNumber,
     TailNumber::kAfter},
    {{kCH, kRU, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused},
     HeadPart::kGuarded, true, HeadNumberFirst::kNo, TailPart::kWhenNoHouseNumber,
     TailNumber::kAfter},
    {{kBE, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused},
     HeadPart::kGuarded, true, HeadNumberFirst::kWhenNoHouseNumber, TailPart::kWhenNoHouseNumber,
     TailNumber::kAfter},
    {{kDE, kAT, kNL, kSE, kFI, kNO, kDK, kHU, kTR},
     HeadPart::kNone, false, HeadNumberFirst::kNo, TailPart::kAlways, TailNumber::kAfter},
};
// clang-format on

const EupSearches* FindSearches(int country) {
  for (const EupSearches& row : kEupSearches) {
    for (int member : row.countries) {
      if (member == country) return &row;
    }
  }
  return nullptr;
}

// ---- Shared state of one call ---------------------------------------------------

struct EupCall {
  const char16_t* street;
  Word_Info* words;
  int word_count;
  Adr_Type_Info* findings;
  int country;
  Word_Info& result;
  const char16_t* last;

  const Word_Info& token(int i) const { return words[i]; }
  bool has(int i, std::initializer_list<std::uint8_t> types) const {
    return HasType(words, word_count, i, types);
  }
  bool IsColon(int i) const {
    return i >= 0 && i < word_count && IsSeparatorUnit(street, words[i], u':');
  }
  // End of the number at `pos`, stretched over a following one-letter word.
  std::int32_t NumberEnd(int pos) const {
    if (has(pos + 1, {WT_WORD}) && words[pos + 1].length == 1) return words[pos + 1].end();
    return words[pos].end();
  }
};

// ---- A. Anchor ---------------------------------------------------------------------

bool IsAnchor(const EupCall& call, int pos, std::uint8_t type) {
  if (type == WT_STREET_KW) return true;
  if (call.country != kFR) return false;
  // French streets may also end at a separator, or at a last plain word with
  // nothing word-like after it.
  if (type == WT_SEPARATOR) return true;
  return type == WT_WORD && IsLastEngWord(call.street + call.token(pos).end(), call.last);
}

bool HeadPartRuns(const EupCall& call, const EupSearches& row, int pos, int tail_match) {
  switch (row.head) {
    case HeadPart::kNone:
      return false;
    case HeadPart::kAlways:
      return true;
    case HeadPart::kGuarded:
      return tail_match == 0 && !call.has(pos - 1, {WT_WORD, WT_STREET_KW, WT_NUMBER_KW, WT_LANE_KW,
                                                    WT_FLOOR_KW, WT_BUILDING_KW});
  }
  return false;
}

// Returns the position of the last token the anchor took as its name.
int HandleAnchor(EupCall& call, const EupSearches& row, int pos, int tail_match) {
  int name_words = 0;
  int separator_index = -1;

  // 1. Head part: keyword first, the name after it.
  if (HeadPartRuns(call, row, pos, tail_match)) {
    name_words = tail_match;
    separator_index = -1;
    SearchHeadStreet(call.street, call.words, pos, call.word_count, call.country, call.findings,
                     name_words, separator_index);
    if (name_words > 0) {
      if (row.head_number_after) {
        SearchHeadStrTailNum(call.street, call.words, pos, call.word_count, call.country,
                             call.findings, name_words, separator_index, call.result);
      }
      const bool before = row.head_number_before == HeadNumberFirst::kYes ||
                          (row.head_number_before == HeadNumberFirst::kWhenNoHouseNumber &&
                           call.result.type > WT_STREET_KW);
      if (before) {
        SearchHeadStrHeadNum(call.street, call.words, pos, call.word_count, call.country,
                             call.findings, name_words, separator_index, call.result);
      }
      pos = std::min(pos + name_words, call.word_count - 1);
    }
  }

  // 2. Tail part: the name before the keyword.
  const bool tail_runs =
      row.tail == TailPart::kAlways ||
      (row.tail == TailPart::kWhenNoHouseNumber && call.result.type != WT_STREET_KW);
  if (tail_runs) {
    name_words = tail_match;
    separator_index = -1;
    SearchTailStreet(call.street, call.words, pos, call.word_count, call.country, call.findings,
                     name_words, separator_index, call.result);
    if (name_words > 0) {
      if (row.tail_number == TailNumber::kAfter) {
        SearchTailStrTailNum(call.street, call.words, pos, call.word_count, call.country,
                             call.findings, name_words, separator_index, call.result);
      } else if (row.tail_number == TailNumber::kBefore) {
        SearchTailStrHeadNum(call.street, call.words, pos, call.word_count, call.country,
                             call.findings, name_words, separator_index, call.result);
      }
    }
  }

  // 3. Turkish join: a street ending right before this keyword takes the
  // keyword's house number ("... Cad. ... Sok. No 5").
  if (call.country == kTR && (call.result.type == WT_STREET_KW || call.result.type == WT_LANE_KW) &&
      name_words == 0) {
    const std::int32_t result_end = call.result.end();
    const bool adjoins = (pos > 0 && result_end == call.token(pos - 1).end()) ||
                         (pos > 1 && call.token(pos - 1).type == WT_SEPARATOR &&
                          result_end == call.token(pos - 2).end());
    if (adjoins) {
      SearchTailStrTailNum(call.street, call.words, pos, call.word_count, call.country,
                           call.findings, 0, separator_index, call.result);
    }
  }
  return pos;
}

// ---- B. Number -------------------------------------------------------------------------

// The six ways a house number may follow the street found without number: the
// street ends at token k and the number stands at `pos`.
bool FollowsStreet(const EupCall& call, int pos, int k) {
  const bool sep1 = call.has(pos - 1, {WT_SEPARATOR});
  const bool kw1 = call.has(pos - 1, {WT_NUMBER_KW});
  const bool sep2 = call.has(pos - 2, {WT_SEPARATOR});
  const bool kw2 = call.has(pos - 2, {WT_NUMBER_KW});
  const bool sep3 = call.has(pos - 3, {WT_SEPARATOR});
  const bool colon1 = call.IsColon(pos - 1);
  return k == pos - 1 ||                           // Mayor 12
         (k == pos - 2 && sep1) ||                 // Augusta, 10
         (k == pos - 2 && kw1) ||                  // Mayor Nº 12
         (k == pos - 3 && kw1 && sep2) ||          // Mayor, Nº 12
         (k == pos - 3 && colon1 && kw2) ||        // Mayor Nº: 12
         (k == pos - 4 && colon1 && kw2 && sep3);  // Mayor, Nº: 12
}

// Step 2: the street found without number takes this number.
void JoinNumberToStreet(EupCall& call, int pos) {
  Word_Info& result = call.result;
  Adr_Type_Entry& without = (*call.findings)[WT_LANE_KW];
  if (call.country == kFR || result.type != WT_LANE_KW || result.start < 0 || result.length < 0 ||
      without.start < 0) {
    return;
  }
  const std::int32_t street_end = without.start + without.length;
  int k = 0;
  while (k < call.word_count && call.token(k).end() != street_end) ++k;
  if (k == call.word_count || !FollowsStreet(call, pos, k)) return;

  result.length = call.NumberEnd(pos) - result.start;
  (*call.findings)[WT_STREET_KW] = {without.start, result.length, without.word_index};
  without = {-1, -1, -1};
}

// Step 3: the second number of a range joins the street with its number.
bool CloseNumberRange(EupCall& call, int pos) {
  Word_Info& result = call.result;
  if (pos > 1 && IsRangeDash(call.street, call.token(pos - 1)) &&
      call.token(pos - 2).type == WT_NUMBER && result.type == WT_STREET_KW &&
      result.end() == call.token(pos - 2).end()) {
    result.length = call.token(pos).end() - result.start;
    (*call.findings)[WT_STREET_KW].length = result.length;
    return true;
  }
  return false;
}

bool NamesStreetsWithoutKeyword(int country) {
  return IsCountryIn(country, {kDE, kNL, kSE, kIT, kES, kPT, kCH, kRU, kAT, kFI, kNO, kDK, kBE, kMX,
                               kBR, kHU, kPL});
}

// Step 4: a few words before the first number of the street name a street
// without keyword ("Am Markt 5"); "box" and "Postfach" make a post-office box.
void NameWithoutKeyword(EupCall& call, int pos) {
  if (call.result.type != WT_NONE || !NamesStreetsWithoutKeyword(call.country)) return;
  int count = 0;
  int separator = -1;
  bool number_keyword_seen = false;
  bool box = false;
  int k = pos - 1;
  for (; k >= 0; --k) {
    const std::uint8_t t = call.token(k).type;
    if (separator < 0 && IsTypeIn(t, {WT_WORD, WT_STREET_KW, WT_ORDINAL})) {
      ++count;
      if (count == 1 && t == WT_WORD &&
          (TokenTextIs(call.street, call.token(k), u"box") ||
           TokenTextIs(call.street, call.token(k), u"Postfach"))) {
        box = true;
      }
      continue;
    }
    // A floor number away from any floor keyword counts as a name word.
    if (separator < 0 && t == WT_FLOOR_NUM && !call.has(k - 1, {WT_FLOOR_KW}) &&
        !call.has(k + 1, {WT_FLOOR_KW})) {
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
  const std::int32_t start = call.token(first).start;
  call.result = {start, call.NumberEnd(pos) - start, box ? WT_FLOOR_NUM : WT_NUMBER_KW};
}

void HandleNumber(EupCall& call, int pos) {
  // 1. A number after a floor or building keyword is a floor.
  const bool floor = call.has(pos - 1, {WT_FLOOR_KW, WT_BUILDING_KW});
  if (floor) {
    call.words[pos].type = WT_FLOOR_NUM;
  } else {
    JoinNumberToStreet(call, pos);
  }
  if (CloseNumberRange(call, pos)) return;
  NameWithoutKeyword(call, pos);
}

// ---- C. Plain word -----------------------------------------------------------------------

// A word right after the anchor of the street found belongs to it
// ("Dorpsstraat Oost 5" keeps "Oost").
void HandleWord(EupCall& call, int pos) {
  Word_Info& result = call.result;
  const std::uint8_t d = result.type;
  if (d > WT_LANE_KW) return;
  Adr_Type_Entry& found = (*call.findings)[d];
  const bool ends_phrase =
      pos == call.word_count - 1 || call.has(pos + 1, {WT_SEPARATOR, WT_NUMBER_KW, WT_NUMBER});
  if (found.word_index >= 0 && found.word_index == pos - 1 && ends_phrase &&
      result.end() <= call.token(pos).start) {
    result.length = call.token(pos).end() - result.start;
    found.length = result.length;
  }
}

// ---- D. Floor keyword ----------------------------------------------------------------------

void HandleFloorKeyword(EupCall& call, int pos) {
  Word_Info* words = call.words;
  if (call.has(pos + 1, {WT_NUMBER})) {
    words[pos + 1].type = WT_FLOOR_NUM;
  } else if (call.has(pos - 1, {WT_ORDINAL})) {
    words[pos - 1].type = WT_FLOOR_NUM;  // 3rd floor
  } else if (call.has(pos + 1, {WT_WORD}) && IsNumberEng(call.street, words, pos + 1)) {
    words[pos + 1].type = WT_FLOOR_NUM;  // piano III
  } else if (call.has(pos - 1, {WT_WORD}) && IsNumberEng(call.street, words, pos - 1)) {
    words[pos - 1].type = WT_FLOOR_NUM;  // II. emelet
  }
}

}  // namespace

void GetEupStreet(const char16_t* street, int street_length, Word_Info* words, int& first_word,
                  int word_count, Adr_Type_Info* findings, int country, Word_Info& result) {
  if (street == nullptr || street[0] == 0) return;
  EupCall call{street, words, word_count, findings, country, result, street + street_length - 1};
  const EupSearches* row = FindSearches(country);

  for (int pos = std::max(first_word, 0); pos < word_count; ++pos) {
    // 1. Refine the token's type.
    std::uint8_t type = words[pos].type;
    int tail_match = 0;
    OtherStreetWord(street, words, pos, word_count, country, type, tail_match);

    // 2. Branch on the refined type.
    if (IsAnchor(call, pos, type)) {
      if (row != nullptr) pos = HandleAnchor(call, *row, pos, tail_match);
    } else if (type == WT_NUMBER) {
      HandleNumber(call, pos);
    } else if (type == WT_WORD) {
      HandleWord(call, pos);
    } else if (type == WT_FLOOR_KW) {
      HandleFloorKeyword(call, pos);
    }
  }
}

void GetEupStreet(const char16_t* street, Word_Info* words, int& first_word, int word_count,
                  Adr_Type_Info* findings, int country, Word_Info& result) {
  if (street == nullptr) return;
  GetEupStreet(street, wcslena(street), words, first_word, word_count, findings, country, result);
}

}  // namespace addr
