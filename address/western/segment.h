// The tokens of one street as an extractor sees them: the street and its
// length, the token list, where the segment just closed begins, and the
// result record and findings that carry over from segment to segment.  The
// driver fills one Segment per street and hands it over at every separating
// mark and at the end of the street.  The token tests here are the ones every
// extractor and search shares; each is bounds-checked, so that a token
// outside the list never fits.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/one_of.h"
#include "western/country_profiles.h"
#include "western/word_info.h"

namespace addr::western {

class Segment {
 public:
  // `street_length` is the street's length in code units, measured once.
  Segment(const char16_t* street, int street_length, int country);

  const char16_t* const street;
  const int street_length;
  const int country;
  const CountryProfile& profile;

  Word_Info words[kMaxWords];
  int word_count = 0;
  // First token of the segment handed over; -1 until the first one closes.
  // The driver hands every segment over with it at 0 or more.
  int first_word = -1;
  Adr_Type_Info findings;
  StreetCut result;
  // Set by an extractor when the driver shall hand over no further segment.
  bool stop_scan = false;

  // Appends a token; a full list first drops its oldest token, and every
  // index into the list (first_word, the findings) follows the drop.
  void Append(const Word_Info& token);

  const char16_t* LastUnit() const { return street + street_length - 1; }

  // ---- Token tests -------------------------------------------------------------

  // Token i exists and has one of `types`.
  bool Has(int i, std::initializer_list<WordType> types) const {
    return i >= 0 && i < word_count && IsOneOf(words[i].type, types);
  }
  // The unit a one-unit token (a separator) is written with.
  char16_t FirstUnit(int i) const { return street[words[i].start]; }
  // Token i is a separator written as `unit`.
  bool IsSeparatorUnit(int i, char16_t unit) const {
    return Has(i, {WT_SEPARATOR}) && FirstUnit(i) == unit;
  }
  // Token i is a separator that joins the two numbers of a range: '-', '&'
  // or a dash U+2010..U+2015.
  bool IsRangeDash(int i) const;
  // Token i's text equals `text` exactly (case and length).
  bool TextIs(int i, const char16_t* text) const;

  // Token i closes a number range "12 - 14" (number, range dash, number),
  // unless a floor keyword stands before the range ("Suite 3 - 5").
  bool ClosesNumberRange(int i) const;
  // Token i opens a number range, unless a floor keyword follows it.
  bool OpensNumberRange(int i) const;
  // Token i is '&' with a plain word before it: it joins two name words.
  bool JoinsNameWords(int i) const;
  // End of the house number at token i, stretched over a one-letter word
  // after it ("12 B").
  std::int32_t NumberEnd(int i) const;
  // Token i exists and is written in ASCII digits only ("42", not "12B" or "1/2").
  bool IsAsciiDigits(int i) const;
  // A plain house number: a number token of ASCII digits, optionally followed
  // by one ASCII letter ("921", "1210a").
  bool IsPlainHouseNumber(int i) const;
  // Tokens i and i + 1 are parted by one or more blanks and nothing else; a
  // loose gap may also hold one '.' before the blanks ("Str. 12").
  bool BlankGapAfter(int i) const { return GapAfter(i, false); }
  bool LooseBlankGapAfter(int i) const { return GapAfter(i, true); }
  // Every pair of neighbours from token `from` to token `to` is parted by a
  // loose blank gap.
  bool LooseBlankGapsBetween(int from, int to) const;
  // Whether the street keyword at token i is the ending of a longer word
  // (Hauptstrasse, Kalverstraat): 1 or 0, as the driver typed it.
  int TailMatch(int i) const { return words[i].tail_match; }

  // ---- What the result record holds ----------------------------------------------

  // A street keyword with its house number has been found.
  bool FoundStreetWithNumber() const { return result.kind == StreetKind::kStreetWithNumber; }
  // A street keyword has been found, with or without its house number.
  bool FoundStreet() const {
    return result.kind == StreetKind::kStreetWithNumber ||
           result.kind == StreetKind::kStreetWithoutNumber;
  }
  // The findings entry of the street the result holds (entry 3 with house
  // number, entry 4 without); null when the result holds no street.
  Adr_Type_Entry* StreetFinding() {
    if (result.kind == StreetKind::kStreetWithNumber) return &findings[WT_STREET_KW];
    if (result.kind == StreetKind::kStreetWithoutNumber) return &findings[WT_LANE_KW];
    return nullptr;
  }

  // Sets findings entry `code`.
  void Record(WordType code, std::int32_t start, std::int32_t length, int word_index) {
    findings[code] = {start, length, word_index};
  }

 private:
  bool GapAfter(int i, bool loose) const;
};

// An extractor as the driver calls it, once per segment.
using SegmentExtractor = void (*)(Segment& segment);

}  // namespace addr::western
