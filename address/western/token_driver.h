// The western token driver: cuts a street into typed tokens and hands every
// segment (the tokens up to a separating mark, or to the end) to the
// extractor of the country.
#pragma once

#include "western/segment.h"
#include "western/word_info.h"

namespace addr::western {

// The extractor the driver uses for the country (null: none).  `cyrillic` says
// whether the street holds any code unit U+0400..U+04FF.
SegmentExtractor ExtractorForCountry(int country, bool cyrillic);

// Scans `street` for the country, handing each segment to `extractor` (may be
// null), and returns the result record after the last segment, its slice
// moved past a leading "no" where the country asks for it.  An empty street
// gives a fresh record.
StreetCut RunStreetDriver(const char16_t* street, int country, SegmentExtractor extractor);

// GetStreet for a caller that has already scanned the street's scripts:
// the record of the driver with the country's extractor.  `cyrillic` as for
// ExtractorForCountry.  A null or empty street gives a fresh record.
StreetCut CutStreet(const char16_t* street, int country, bool cyrillic);

// Moves a slice that opens with "no" (or "lot", "number") before a house
// number so that it starts at the number.  `street` and `last_unit` point to
// the first and the last code unit of the street.
void RemoveNo(const char16_t* street, const char16_t* last_unit, int& slice_start,
              int& slice_length);

}  // namespace addr::western
