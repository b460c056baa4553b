// The Latin-script Asian extractor.  Romanised Taiwanese, Chinese, Japanese,
// Korean, Indian and Malaysian addresses run from the smallest unit to the
// largest (5F, No. 12, Lane 3, Sec. 2, Zhongshan Rd., Taipei): the extractor
// decides where the usable part begins and keeps everything from there to the
// end of the street.  The start only ever moves right.
#include "western/latin_asian_extractor.h"

#include <cstdint>

#include "address/core.h"
#include "western/keyword_searches.h"

namespace addr::western {
namespace {

enum class Branch {
  kKeywordWalk,      // backward walk from a street, area or lane keyword
  kBlockKeyword,     // Japanese "chome"
  kMalaysianStreet,  // keyword-first street
  kFloorPhrase,      // floor or building word
  kNumber,
  kSeparator,
  kNone,
};

bool EndsWithF(const Segment& seg, const Word_Info& w) {
  const char16_t c = seg.street[w.end() - 1];
  return c == u'F' || c == u'f';
}

// A number written with a floor letter: 3F, 12f (but not 12EF).
bool IsFloorToken(const Segment& seg, const Word_Info& w, WordType type) {
  return type == WT_NUMBER && w.length > 1 && IsNum_addr(seg.street + w.start) &&
         EndsWithF(seg, w) && !IsEnglish(seg.street + w.end() - 2);
}

// "KM" in any case (12th KM).
bool IsKilometreWord(const Segment& seg, const Word_Info& w) {
  if (w.length != 2) return false;
  const char16_t k = seg.street[w.start];
  const char16_t m = seg.street[w.start + 1];
  return (k == u'K' || k == u'k') && (m == u'M' || m == u'm');
}

// Every slice of this extractor runs from its start to the end of the street.
void SliceToEnd(Segment& seg, int start, StreetKind kind) {
  seg.result = {start, seg.street_length - start, kind};
}

// Moves the slice to start at x; true when the record was written, which
// also happens when the start stays where it was.
bool Advance(Segment& seg, int x, StreetKind kind) {
  if (seg.result.start >= 0 && seg.result.start > x) return false;
  SliceToEnd(seg, x, kind);
  return true;
}

// The kind of a slice that starts after a floor or building phrase, by the
// type of the phrase's last token.
StreetKind AfterPhrase(WordType last) {
  if (last == WT_FLOOR_KW) return StreetKind::kAfterFloorPhrase;
  if (last == WT_BUILDING_KW) return StreetKind::kAfterBuildingPhrase;
  return StreetKind::kAfterPhraseNumber;
}

void RecordSpan(Segment& seg, WordType code, int start, int end, int word_index) {
  seg.Record(code, start, end - start, word_index);
}

Branch BranchFor(const Segment& seg, WordType t, int pos) {
  const AsianReading reading = seg.profile.asian_reading;
  const bool keyword_walk =
      (reading == AsianReading::kChinese && IsOneOf(t, {WT_STREET_KW, WT_AREA_KW})) ||
      (reading == AsianReading::kJapanese && t == WT_AREA_KW) ||
      (reading == AsianReading::kKorean && t == WT_STREET_KW) ||
      (reading == AsianReading::kIndian && t == WT_STREET_KW);
  if (keyword_walk) return Branch::kKeywordWalk;
  if (reading == AsianReading::kJapanese && t == WT_STREET_KW) return Branch::kBlockKeyword;
  if (reading == AsianReading::kMalaysian && t == WT_STREET_KW) return Branch::kMalaysianStreet;
  if (t == WT_FLOOR_KW || t == WT_BUILDING_KW) return Branch::kFloorPhrase;
  if (t == WT_NUMBER && pos > 0) return Branch::kNumber;
  if (t == WT_SEPARATOR && pos > 0) return Branch::kSeparator;
  return Branch::kNone;
}

// How many name words, separators and other words a house number may stand
// behind, by the reading of the address.
bool AcceptsNumber(AsianReading reading, int names, int separators, int others) {
  switch (reading) {
    case AsianReading::kChinese: return names >= 1 && names <= 8;
    case AsianReading::kJapanese: return names >= 1 && names <= 3 && separators <= 3 && others <= 6;
    case AsianReading::kKorean: return names >= 1 && names <= 3;
    case AsianReading::kIndian: return true;
    default: return false;
  }
}

void WalkFromKeyword(Segment& seg, int pos, int tail_flag) {
  Word_Info* words = seg.words;
  const AsianReading reading = seg.profile.asian_reading;
  const bool chinese = reading == AsianReading::kChinese;
  const bool indian = reading == AsianReading::kIndian;
  const bool japanese_or_korean =
      reading == AsianReading::kJapanese || reading == AsianReading::kKorean;
  int c = tail_flag;  // name words
  int s = -1;         // separator passed
  int n = 0;          // separators passed
  int o = 0;          // other words passed
  int candidate = -1;

  for (int k = pos - 1; k >= 0; --k) {
    const WordType u = words[k].type;

    // Name words up to a separator.
    if (s < 0 && IsOneOf(u, {WT_WORD, WT_ORDINAL})) {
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
    if (seg.JoinsNameWords(k)) {
      ++c;
      continue;
    }
    // One separator is passed; two in a row fall through and end the walk.
    if (u == WT_SEPARATOR && !(k < pos - 1 && words[k + 1].type == WT_SEPARATOR)) {
      s = k;
      ++n;
      continue;
    }

    // Indian one-letter suffixes (12 A) and kilometre marks (12th KM).
    if (indian && u == WT_WORD && words[k].length == 1 && seg.Has(k - 1, {WT_NUMBER})) {
      ++o;
      continue;
    }
    if (indian && u == WT_WORD && IsKilometreWord(seg, words[k]) &&
        seg.Has(k - 1, {WT_NUMBER, WT_ORDINAL})) {
      if (words[k - 1].type == WT_ORDINAL &&
          (seg.result.start < 0 || seg.result.start <= words[k].start)) {
        SliceToEnd(seg, words[k - 1].start, StreetKind::kStreetWithNumber);
        seg.stop_scan = true;
        break;
      }
      ++o;
      continue;
    }

    // A plain word beyond a separator: the street starts after the separator.
    const bool name_closed = tail_flag == 0 && s >= 0 && c > 0 &&
                             IsOneOf(u, {WT_WORD, WT_ORDINAL, WT_FLOOR_KW, WT_BUILDING_KW});
    if ((chinese || indian) && name_closed) {
      if (Advance(seg, words[s + 1].start, StreetKind::kStreetWithNumber)) seg.stop_scan = true;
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
    if (chinese && IsOneOf(u, {WT_LANE_KW, WT_STREET_KW})) {
      c = 0;
      s = -1;
      continue;
    }

    if (u != WT_NUMBER) break;
    // The number belongs to a floor or building phrase.
    if (seg.findings[WT_FLOOR_KW].word_index == k || seg.findings[WT_BUILDING_KW].word_index == k) {
      break;
    }
    if (!AcceptsNumber(reading, c, n, o)) continue;

    // The house number, with a one-letter block before it (A 12) in India and
    // with its number or lane keyword (No. 12, Lane 3).
    if (indian && seg.Has(k - 1, {WT_WORD}) && words[k - 1].length == 1) {
      words[k - 1].type = WT_NUMBER;
      --k;
    }
    if (seg.Has(k - 1, {WT_NUMBER_KW, WT_LANE_KW})) --k;
    if (Advance(seg, words[k].start, StreetKind::kStreetWithNumber)) candidate = -1;
    if (IsOneOf(words[k].type, {WT_NUMBER_KW, WT_NUMBER})) {
      seg.stop_scan = true;
      break;
    }
    // After a lane keyword the walk goes on further left.
  }

  if (candidate >= 0) SliceToEnd(seg, candidate, StreetKind::kStreetWithNumber);
}

void WalkFromBlockKeyword(Segment& seg, int pos) {
  const Word_Info* words = seg.words;
  int candidate = -1;
  bool number_before = false;
  int s = -1;
  int k = pos - 1;
  for (; k >= 0; --k) {
    const WordType u = words[k].type;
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
    if (u == WT_NUMBER && Advance(seg, words[k].start, StreetKind::kStreetWithNumber))
      seg.stop_scan = true;
    break;
  }

  // When the walk ran past token 0 there is no token to compare with: the
  // candidate is then taken when there is no slice yet or the slice starts at
  // or before the candidate, so that the start never moves left.
  const int bound = k >= 0 ? words[k].start : candidate;
  if (number_before && candidate >= 0 && (seg.result.start < 0 || seg.result.start <= bound)) {
    SliceToEnd(seg, candidate, StreetKind::kStreetWithNumber);
  }
}

bool TakeMalaysianStreet(Segment& seg, int pos, int tail_flag) {
  int name_words = tail_flag;
  int separator_index = -1;
  SearchHeadStreet(seg, pos, name_words, separator_index);
  if (name_words <= 0) return false;
  SearchHeadStrHeadNum(seg, pos, name_words, separator_index);
  if (!seg.FoundStreet() || seg.result.start < 0) return false;
  seg.stop_scan = true;
  seg.result.length = seg.street_length - seg.result.start;
  return true;
}

void TakeFloorPhrase(Segment& seg, int pos, WordType t) {
  const Word_Info& w = seg.words[pos];
  // Floor written with its number (5F).
  if (IsNum_addr(seg.street + w.start) && EndsWithF(seg, w)) {
    RecordSpan(seg, t, w.start, w.end(), pos);
    Advance(seg, w.end(), StreetKind::kAfterFloorPhrase);
    return;
  }
  // Number or ordinal before the word (3 Floor, 2nd Floor).
  if (seg.Has(pos - 1, {WT_NUMBER, WT_ORDINAL})) {
    RecordSpan(seg, t, seg.words[pos - 1].start, w.end(), pos);
    Advance(seg, w.end(), StreetKind::kAfterFloorPhrase);
    return;
  }
  // A floor or building word closing its segment.
  if (seg.Has(pos + 1, {WT_SEPARATOR}) &&
      Advance(seg, seg.words[pos + 1].end(), StreetKind::kAfterFloorPhrase)) {
    RecordSpan(seg, t, w.start, w.end(), pos);
  }
}

void TakeNumber(Segment& seg, int pos) {
  const Word_Info* words = seg.words;
  const Word_Info& w = words[pos];
  const WordType p = words[pos - 1].type;
  std::int16_t groups[5] = {};
  GetCtnNumLen(seg.street + w.start, seg.LastUnit(), 3, groups, nullptr);

  // Number after a number or lane keyword (No. 12, Lane 3).
  if (p == WT_NUMBER_KW || p == WT_LANE_KW) {
    RecordSpan(seg, p, words[pos - 1].start, w.end(), pos);
    // A lane number: the house number before the lane starts the slice.
    for (int k = pos - 2; p == WT_LANE_KW && k >= 0; --k) {
      if (words[k].type == WT_SEPARATOR) continue;
      if (words[k].type == WT_NUMBER) {
        if (seg.Has(k - 1, {WT_NUMBER_KW})) --k;
        seg.stop_scan = true;
        Advance(seg, words[k].start, StreetKind::kStreetWithoutNumber);
      }
      break;
    }
  }

  // Number after a floor word, or after a building word that opens the street
  // or a segment (Floor 3; Bldg 5).
  if (IsOneOf(p, {WT_FLOOR_KW, WT_BUILDING_KW}) &&
      (p == WT_FLOOR_KW || pos == 1 || words[pos - 2].type == WT_SEPARATOR)) {
    RecordSpan(seg, p, words[pos - 1].start, w.end(), pos);
    Advance(seg, w.end(), AfterPhrase(p));
  }

  // Japanese block number of two to four groups (1-2-3).
  if (seg.profile.asian_reading == AsianReading::kJapanese &&
      (seg.result.start < 0 || seg.result.start <= w.start) && IsValidNumber(groups, 2, 4, 8)) {
    SliceToEnd(seg, w.start, StreetKind::kBlockNumber);
  }
}

void TakeSeparator(Segment& seg, int pos) {
  const WordType p = seg.words[pos - 1].type;
  const bool after_floor = IsOneOf(p, {WT_FLOOR_KW, WT_NUMBER}) &&
                           seg.findings[WT_FLOOR_KW].word_index == pos - 1;
  const bool after_building = IsOneOf(p, {WT_BUILDING_KW, WT_NUMBER}) &&
                              seg.findings[WT_BUILDING_KW].word_index == pos - 1;
  if (after_floor || after_building) Advance(seg, seg.words[pos].end(), AfterPhrase(p));
}

}  // namespace

void CutFrontENGStreet(Segment& seg) {
  for (int pos = seg.first_word; pos < seg.word_count; ++pos) {
    Word_Info& w = seg.words[pos];
    WordType t = w.type;
    const int tail_flag = t == WT_STREET_KW ? seg.TailMatch(pos) : 0;
    if (IsFloorToken(seg, w, t)) {
      t = WT_FLOOR_KW;
      w.type = WT_FLOOR_KW;
    }

    switch (BranchFor(seg, t, pos)) {
      case Branch::kKeywordWalk: WalkFromKeyword(seg, pos, tail_flag); break;
      case Branch::kBlockKeyword: WalkFromBlockKeyword(seg, pos); break;
      case Branch::kMalaysianStreet:
        if (TakeMalaysianStreet(seg, pos, tail_flag)) return;
        break;
      case Branch::kFloorPhrase: TakeFloorPhrase(seg, pos, t); break;
      case Branch::kNumber: TakeNumber(seg, pos); break;
      case Branch::kSeparator: TakeSeparator(seg, pos); break;
      case Branch::kNone: break;
    }
  }
}

}  // namespace addr::western
