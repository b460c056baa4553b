// The English extractor: the driver hands it every segment of a street of the
// English-writing countries (and of Russia in Latin letters).
#pragma once

#include "western/segment.h"

namespace addr::western {

// Reads the tokens of the segment that begins at segment.first_word; the
// result record and the findings carry over from segment to segment.
void GetRealEngStreet(Segment& segment);

// Walks backward from the anchor token `kw_index` over the name words to the
// house number and writes the slice into the result record (a street keyword
// with house number, a house number and name without keyword, or a street
// keyword without house number).  `name_words` is the count the walk starts
// from.
void SearchEngTailStreet(Segment& segment, int kw_index, int name_words);

}  // namespace addr::western
