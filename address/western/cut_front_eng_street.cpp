// The Latin-script Asian extractor.  Romanised Taiwanese, Chinese, Japanese,
// Korean, Indian and Malaysian addresses run from the smallest unit to the
// largest (5F, No. 12, Lane 3, Sec. 2, Zhongshan Rd., Taipei): the extractor
// decides where the usable part begins and keeps everything from there to the
// end of the street.  The start only ever moves right.
#include <algorithm>

#include "address/core.h"
#include "core/country_codes.h"
#include "western/eng_street.h"
#include "western/street_search.h"

namespace addr {
namespace {

using eng::TypeIn;

enum class Region { kChinese, kJapanese, kKorean, kIndian, kMalaysian, kOther };

Region RegionOf(int country) {
  switch (country) {
    case kTW: case kCN: case kHK: return Region::kChinese;
    case kJP: return Region::kJapanese;
    case kKR: case kKP: return Region::kKorean;
    case kIN: return Region::kIndian;
    case kMY: return Region::kMalaysian;
    default: return Region::kOther;
  }
}

enum class Branch {
  kKeywordWalk,      // backward walk from a street, area or lane keyword
  kBlockKeyword,     // Japanese "chome"
  kMalaysianStreet,  // keyword-first street
  kFloorPhrase,      // floor or building word
  kNumber,
  kSeparator,
  kNone,
};

// Tells whether a street keyword is the ending of a longer word ('broadway').
int TailFlag(const char16_t* street, const Word_Info& w, int country) {
  if (w.length <= 0 || w.length >= kWordBufferUnits) return 0;
  char16_t word[kWordBufferUnits] = {};
  std::copy_n(street + w.start, w.length, word);
  EupToEngWord(word);
  LowerWord(word);
  int tail_match = 0;
  GetWordType(word, w.length, tail_match, country);
  return tail_match;
}

bool EndsWithF(const char16_t* street, const Word_Info& w) {
  const char16_t c = street[w.end() - 1];
  return c == u'F' || c == u'f';
}

// A number written with a floor letter: 3F, 12f (but not 12EF).
bool IsFloorToken(const char16_t* street, const Word_Info& w, std::uint8_t type) {
  return type == WT_NUMBER && w.length > 1 && IsNum_addr(street + w.start) &&
         EndsWithF(street, w) && !IsEnglish(street + w.end() - 2);
}

// "KM" in any case (12th KM).
bool IsKilometreWord(const char16_t* street, const Word_Info& w) {
  if (w.length != 2) return false;
  const char16_t k = street[w.start];
  const char16_t m = street[w.start + 1];
  return (k == u'K' || k == u'k') && (m == u'M' || m == u'm');
}

struct FrontCut {
  const char16_t* street;
  Word_Info* words;
  int word_count;
  Adr_Type_Info& found;
  Region region;
  int country;
  Word_Info& result;
  bool& stop_scan;
  int street_length;

  std::uint8_t TypeOf(int k) const { return words[k].type; }

  void SetResultFrom(int start, std::uint8_t type) {
    result.start = start;
    result.length = street_length - start;
    result.type = type;
  }

  // Moves the slice to start at x; true when the record was written, which
  // also happens when the start stays where it was.
  bool Advance(int x, std::uint8_t type) {
    if (result.start >= 0 && result.start > x) return false;
    SetResultFrom(x, type);
    return true;
  }

  void SetFinding(int code, int start, int end, int word_index) {
    found[code].start = start;
    found[code].length = end - start;
    found[code].word_index = word_index;
  }

  Branch BranchFor(std::uint8_t t, int pos) const {
    const bool keyword_walk = (region == Region::kChinese && TypeIn(t, {3, 2})) ||
                              (region == Region::kJapanese && t == WT_AREA_KW) ||
                              (region == Region::kKorean && t == WT_STREET_KW) ||
                              (region == Region::kIndian && t == WT_STREET_KW);
    if (keyword_walk) return Branch::kKeywordWalk;
    if (region == Region::kJapanese && t == WT_STREET_KW) return Branch::kBlockKeyword;
    if (region == Region::kMalaysian && t == WT_STREET_KW) return Branch::kMalaysianStreet;
    if (t == WT_FLOOR_KW || t == WT_BUILDING_KW) return Branch::kFloorPhrase;
    if (t == WT_NUMBER && pos > 0) return Branch::kNumber;
    if (t == WT_SEPARATOR && pos > 0) return Branch::kSeparator;
    return Branch::kNone;
  }

  // How many name words, separators and other words a house number may stand
  // behind, by region.
  bool AcceptsNumber(int names, int separators, int others) const {
    switch (region) {
      case Region::kChinese: return names >= 1 && names <= 8;
      case Region::kJapanese: return names >= 1 && names <= 3 && separators <= 3 && others <= 6;
      case Region::kKorean: return names >= 1 && names <= 3;
      case Region::kIndian: return true;
      default: return false;
    }
  }

  void WalkFromKeyword(int pos, int tail_flag);
  void WalkFromBlockKeyword(int pos);
  bool TakeMalaysianStreet(int pos, int tail_flag);
  void TakeFloorPhrase(int pos, std::uint8_t t);
  void TakeNumber(int pos);
  void TakeSeparator(int pos);
};

void FrontCut::WalkFromKeyword(int pos, int tail_flag) {
  const bool chinese = region == Region::kChinese;
  const bool indian = region == Region::kIndian;
  const bool japanese_or_korean = region == Region::kJapanese || region == Region::kKorean;
  int c = tail_flag;  // name words
  int s = -1;         // separator passed
  int n = 0;          // separators passed
  int o = 0;          // other words passed
  int candidate = -1;

  for (int k = pos - 1; k >= 0; --k) {
    const std::uint8_t u = TypeOf(k);

    // Name words up to a separator.
    if (s < 0 && TypeIn(u, {WT_WORD, WT_ORDINAL})) {
      ++c;
      continue;
    }
    // A number right before the keyword is part of the name.
    if (k == pos - 1 && c == 0 && u == WT_NUMBER) {
      ++c;
      continue;
    }
    if (k <= pos - 2 && u == WT_NUMBER_KW) {
      ++c;
      continue;
    }
    if (eng::JoinsNameWords(street, words, k)) {
      ++c;
      continue;
    }
    // One separator is passed; two in a row fall through and end the walk.
    if (u == WT_SEPARATOR && !(k < pos - 1 && TypeOf(k + 1) == WT_SEPARATOR)) {
      s = k;
      ++n;
      continue;
    }

    // Indian one-letter suffixes (12 A) and kilometre marks (12th KM).
    if (indian && u == WT_WORD && words[k].length == 1 && k > 0 && TypeOf(k - 1) == WT_NUMBER) {
      ++o;
      continue;
    }
    if (indian && u == WT_WORD && IsKilometreWord(street, words[k]) && k > 0 &&
        TypeIn(TypeOf(k - 1), {WT_NUMBER, WT_ORDINAL})) {
      if (TypeOf(k - 1) == WT_ORDINAL && (result.start < 0 || result.start <= words[k].start)) {
        SetResultFrom(words[k - 1].start, 3);
        stop_scan = true;
        break;
      }
      ++o;
      continue;
    }

    // A plain word beyond a separator: the street starts after the separator.
    const bool name_closed =
        tail_flag == 0 && s >= 0 && c > 0 &&
        TypeIn(u, {WT_WORD, WT_ORDINAL, WT_FLOOR_KW, WT_BUILDING_KW});
    if ((chinese || indian) && name_closed) {
      if (Advance(words[s + 1].start, 3)) stop_scan = true;
      break;
    }
    if (japanese_or_korean && name_closed) {
      if (candidate < 0) candidate = words[s + 1].start;
      ++o;
      continue;
    }
    if (japanese_or_korean && s >= 0 && u == WT_WORD) {
      ++o;
      continue;
    }

    // A lane or street keyword further left starts the count again.
    if (chinese && TypeIn(u, {WT_LANE_KW, WT_STREET_KW})) {
      c = 0;
      s = -1;
      continue;
    }

    if (u != WT_NUMBER) break;
    // The number belongs to a floor or building phrase.
    if (found[6].word_index == k || found[8].word_index == k) break;
    if (!AcceptsNumber(c, n, o)) continue;

    // The house number, with a one-letter block before it (A 12) in India and
    // with its number or lane keyword (No. 12, Lane 3).
    if (indian && k > 0 && TypeOf(k - 1) == WT_WORD && words[k - 1].length == 1) {
      words[k - 1].type = WT_NUMBER;
      --k;
    }
    if (k > 0 && TypeIn(TypeOf(k - 1), {WT_NUMBER_KW, WT_LANE_KW})) --k;
    if (Advance(words[k].start, 3)) candidate = -1;
    if (TypeIn(TypeOf(k), {WT_NUMBER_KW, WT_NUMBER})) {
      stop_scan = true;
      break;
    }
    // After a lane keyword the walk goes on further left.
  }

  if (candidate >= 0) SetResultFrom(candidate, 3);
}

void FrontCut::WalkFromBlockKeyword(int pos) {
  int candidate = -1;
  bool number_before = false;
  int s = -1;
  int k = pos - 1;
  for (; k >= 0; --k) {
    const std::uint8_t u = TypeOf(k);
    // The block number right before the keyword (1 chome).
    if (k == pos - 1) {
      if (u != WT_NUMBER) break;
      number_before = true;
      continue;
    }
    if (s < 0 && u == WT_WORD) continue;
    // Each separator further left moves the candidate to the token after it.
    if (u == WT_SEPARATOR) {
      s = k;
      candidate = words[k + 1].start;
      continue;
    }
    if (u == WT_NUMBER && Advance(words[k].start, 3)) stop_scan = true;
    break;
  }

  // When the walk ran past token 0 there is no token to compare with: the
  // candidate is then taken when there is no slice yet or the slice starts at
  // or before the candidate, so that the start never moves left.
  const int bound = k >= 0 ? words[k].start : candidate;
  if (number_before && candidate >= 0 && (result.start < 0 || result.start <= bound)) {
    SetResultFrom(candidate, 3);
  }
}

bool FrontCut::TakeMalaysianStreet(int pos, int tail_flag) {
  int name_words = tail_flag;
  int separator_index = -1;
  SearchHeadStreet(street, words, pos, word_count, country, &found, name_words, separator_index);
  if (name_words <= 0) return false;
  SearchHeadStrHeadNum(street, words, pos, word_count, country, &found, name_words,
                       separator_index, result);
  if (result.type > 4 || result.start < 0) return false;
  stop_scan = true;
  result.length = street_length - result.start;
  return true;
}

void FrontCut::TakeFloorPhrase(int pos, std::uint8_t t) {
  const Word_Info& w = words[pos];
  // Floor written with its number (5F).
  if (IsNum_addr(street + w.start) && EndsWithF(street, w)) {
    SetFinding(t, w.start, w.end(), pos);
    Advance(w.end(), 6);
    return;
  }
  // Number or ordinal before the word (3 Floor, 2nd Floor).
  if (pos > 0 && TypeIn(TypeOf(pos - 1), {WT_NUMBER, WT_ORDINAL})) {
    SetFinding(t, words[pos - 1].start, w.end(), pos);
    Advance(w.end(), 6);
    return;
  }
  // A floor or building word closing its segment.
  if (pos + 1 < word_count && TypeOf(pos + 1) == WT_SEPARATOR &&
      Advance(words[pos + 1].end(), 6)) {
    SetFinding(t, w.start, w.end(), pos);
  }
}

void FrontCut::TakeNumber(int pos) {
  const Word_Info& w = words[pos];
  const std::uint8_t p = TypeOf(pos - 1);
  std::int16_t groups[5] = {};
  GetCtnNumLen(street + w.start, street + street_length - 1, 3, groups, nullptr);

  // Number after a number or lane keyword (No. 12, Lane 3).
  if (p == WT_NUMBER_KW || p == WT_LANE_KW) {
    SetFinding(p, words[pos - 1].start, w.end(), pos);
    // A lane number: the house number before the lane starts the slice.
    for (int k = pos - 2; p == WT_LANE_KW && k >= 0; --k) {
      if (TypeOf(k) == WT_SEPARATOR) continue;
      if (TypeOf(k) == WT_NUMBER) {
        if (k > 0 && TypeOf(k - 1) == WT_NUMBER_KW) --k;
        stop_scan = true;
        Advance(words[k].start, 4);
      }
      break;
    }
  }

  // Number after a floor word, or after a building word that opens the street
  // or a segment (Floor 3; Bldg 5).
  if (TypeIn(p, {WT_FLOOR_KW, WT_BUILDING_KW}) &&
      (p == WT_FLOOR_KW || pos == 1 || TypeOf(pos - 2) == WT_SEPARATOR)) {
    SetFinding(p, words[pos - 1].start, w.end(), pos);
    Advance(w.end(), p);
  }

  // Japanese block number of two to four groups (1-2-3).
  if (region == Region::kJapanese && (result.start < 0 || result.start <= w.start) &&
      IsValidNumber(groups, 2, 4, 8)) {
    SetResultFrom(w.start, 5);
  }
}

void FrontCut::TakeSeparator(int pos) {
  const std::uint8_t p = TypeOf(pos - 1);
  const bool after_floor = TypeIn(p, {WT_FLOOR_KW, WT_NUMBER}) && found[6].word_index == pos - 1;
  const bool after_building =
      TypeIn(p, {WT_BUILDING_KW, WT_NUMBER}) && found[8].word_index == pos - 1;
  if (after_floor || after_building) Advance(words[pos].end(), p);
}

}  // namespace

void CutFrontENGStreet(const char16_t* street, int street_length, Word_Info* words,
                       int& first_word, int word_count, Adr_Type_Info* findings, int country,
                       Word_Info& result, bool& stop_scan) {
  FrontCut cut{street, words,  word_count, *findings,        RegionOf(country),
               country, result, stop_scan, street_length};
  for (int pos = first_word < 0 ? 0 : first_word; pos < word_count; ++pos) {
    std::uint8_t t = words[pos].type;
    const int tail_flag = t == WT_STREET_KW ? TailFlag(street, words[pos], country) : 0;
    if (IsFloorToken(street, words[pos], t)) {
      t = WT_FLOOR_KW;
      words[pos].type = WT_FLOOR_KW;
    }

    switch (cut.BranchFor(t, pos)) {
      case Branch::kKeywordWalk: cut.WalkFromKeyword(pos, tail_flag); break;
      case Branch::kBlockKeyword: cut.WalkFromBlockKeyword(pos); break;
      case Branch::kMalaysianStreet:
        if (cut.TakeMalaysianStreet(pos, tail_flag)) return;
        break;
      case Branch::kFloorPhrase: cut.TakeFloorPhrase(pos, t); break;
      case Branch::kNumber: cut.TakeNumber(pos); break;
      case Branch::kSeparator: cut.TakeSeparator(pos); break;
      case Branch::kNone: break;
    }
  }
}

void CutFrontENGStreet(const char16_t* street, Word_Info* words, int& first_word, int word_count,
                       Adr_Type_Info* findings, int country, Word_Info& result,
                       bool& stop_scan) {
  CutFrontENGStreet(street, wcslena(street), words, first_word, word_count, findings, country,
                    result, stop_scan);
}

}  // namespace addr
