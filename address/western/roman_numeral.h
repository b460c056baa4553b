// Roman numerals as floors are written in European addresses ("II. emelet",
// "piano III").
#pragma once

#include "western/segment.h"

namespace addr::western {

// True when token `index` is written as one of the upper-case numerals 1..30.
bool IsNumberEng(const Segment& segment, int index);

}  // namespace addr::western
