// The western street driver: cuts a street into typed tokens and hands every
// segment (tokens up to a separator, or to the end) to an extractor.
#pragma once

#include "western/word_info.h"

namespace addr {

// An extractor as the driver calls it, once per segment.  `street_length` is
// the street's length, measured once per street; `first_word` is the segment's
// first token; stop_scan comes in false and, when set, ends the scan.
using SegmentExtractor = void (*)(const char16_t* street, int street_length, Word_Info* words,
                                  int& first_word, int word_count, Adr_Type_Info* findings,
                                  int country, Word_Info& result, bool& stop_scan);

// The extractor the driver uses for the country (null: none).  `cyrillic` says
// whether the street holds any code unit U+0400..U+04FF.
SegmentExtractor ExtractorForCountry(int country, bool cyrillic);

// Scans `street` for the country, handing each segment to `extractor` (may be
// null) and copying the result record to the slice after every segment.
void RunStreetDriver(const char16_t* street, int country, SegmentExtractor extractor,
                     int& slice_start, int& slice_length);

// Moves a slice that opens with "no" (or "lot", "number") before a house
// number so that it starts at the number.  `street` and `last_unit` point to
// the first and the last code unit of the street.
void RemoveNo(const char16_t* street, const char16_t* last_unit, int& slice_start,
              int& slice_length);

}  // namespace addr
