// Searches around a street keyword in the token list: the anchor's re-typing,
// the two name counters (head: the name after the keyword, tail: the name
// before it) and the four house-number searches built on them.
#pragma once

#include "western/segment.h"
#include "western/word_info.h"

namespace addr::western {

// Re-types token `index`: short abbreviations of street keywords become street
// keywords, and tail_match tells whether a street keyword is the ending of a
// compound word.  `type` comes in as the token's type; tail_match comes in as 0.
void OtherStreetWord(Segment& segment, int index, WordType& type, int& tail_match);

// Counters: walk forward (head) or backward (tail) from the anchor and count the
// words of the street name.  The tail counter also stretches a street found
// earlier up to this anchor when the name joins the two.
void SearchHeadStreet(const Segment& segment, int kw_index, int& name_words,
                      int& separator_index);
void SearchTailStreet(Segment& segment, int kw_index, int& name_words, int& separator_index);

// Number searches: find the house number beyond the name and write the slice
// into the result record.
void SearchHeadStrTailNum(Segment& segment, int kw_index, int name_words, int separator_index);
void SearchHeadStrHeadNum(Segment& segment, int kw_index, int name_words, int separator_index);
void SearchTailStrTailNum(Segment& segment, int kw_index, int name_words, int separator_index);
void SearchTailStrHeadNum(Segment& segment, int kw_index, int name_words, int separator_index);

}  // namespace addr::western
