// The European extractor: the driver hands it every segment of a street of a
// continental European country (and of Indonesia, Brazil, Mexico, Turkey, and
// Russia in Cyrillic letters).
#pragma once

#include "western/segment.h"

namespace addr::western {

// Reads the tokens of the segment that begins at segment.first_word; the
// result record and the findings carry over from segment to segment.
void GetEupStreet(Segment& segment);

}  // namespace addr::western
