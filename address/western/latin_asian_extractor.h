// The Latin-script Asian extractor: the driver hands it every segment of a
// romanised Taiwanese, Chinese, Hong Kong, Japanese, Korean, Indian or
// Malaysian street.
#pragma once

#include "western/segment.h"

namespace addr::western {

// Reads the tokens of the segment that begins at segment.first_word and moves
// the start of the usable part; sets segment.stop_scan once the house number
// is found.
void CutFrontENGStreet(Segment& segment);

}  // namespace addr::western
