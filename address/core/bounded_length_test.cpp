#include "core/bounded_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "testing/guarded_text.h"

namespace {

// Measured a block at a time: the terminator counts wherever it stands, for
// every alignment of the string, and nothing from the bound on counts, not
// even a terminator in the same block.
TEST(BoundedLength, TheTerminatorOrTheBoundAtEveryAlignment) {
  alignas(16) char16_t buffer[64];
  for (int offset = 0; offset < 8; ++offset) {
    for (int length = 0; length <= 40; ++length) {
      for (std::size_t max : {0, 1, 7, 8, 9, 15, 16, 17, 39, 40, 41, 48}) {
        std::fill(std::begin(buffer), std::end(buffer), u'\u4E00');
        std::fill(buffer, buffer + offset, u'\0');  // terminators before the string do not count
        char16_t* text = buffer + offset;
        text[length] = 0;
        const std::size_t want = std::min<std::size_t>(length, max);
        ASSERT_EQ(addr::BoundedLength(text, max), want) << offset << " " << length << " " << max;
      }
    }
  }
}

// A string that ends at the end of a page is measured without reading the
// next page (the test faults if it is read).
TEST(BoundedLength, StopsAtTheEndOfTheLastPage) {
  addr::test_support::GuardedText guarded;
  for (std::size_t length = 0; length <= 40; ++length) {
    const char16_t* text = guarded.Place(std::u16string(length, u'x'));
    for (std::size_t max : {std::size_t{0}, length, length + 1, std::size_t{100000}}) {
      ASSERT_EQ(addr::BoundedLength(text, max), std::min(length, max)) << length << " " << max;
    }
  }
}

}  // namespace
