// The length of a UTF-16 string up to a bound, measured a block of units at
// a time: the composer's copies and its checks of a street slice.
#pragma once

#include <cstddef>

namespace addr {

// The number of units before the first U+0000 of `s`, or `max` when there is
// none among the first `max` units; the units from s[max] on never count.
std::size_t BoundedLength(const char16_t* s, std::size_t max);

// The same, one unit at a time: the answer the block form must give.
std::size_t BoundedLengthOneByOne(const char16_t* s, std::size_t max);

}  // namespace addr
