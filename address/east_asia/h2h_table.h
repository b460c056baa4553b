// The Hanja reading table: one precomposed Hangul syllable per code point of
// CJK Unified Ideographs Extension A and the unified block up to U+9FA5
// (U+3400-U+9FA5, the hexagram symbols U+4DC0-U+4DFF included), followed by
// the CJK Compatibility Ideographs U+F900-U+FA2F.  An entry of 0 means the
// code point has no reading.
#pragma once

namespace addr {

inline constexpr char16_t kH2HUnifiedFirst = 0x3400;
inline constexpr char16_t kH2HUnifiedLast = 0x9FA5;
inline constexpr char16_t kH2HCompatFirst = 0xF900;
inline constexpr char16_t kH2HCompatLast = 0xFA2F;
inline constexpr int kH2HCompatOffset = kH2HUnifiedLast - kH2HUnifiedFirst + 1;  // 27,558
inline constexpr int kH2HSize = kH2HCompatOffset + (kH2HCompatLast - kH2HCompatFirst + 1);

#include "east_asia/h2h_table.inc"

// Position of `unit` in H2H, or -1 when the table does not cover it.
constexpr int H2HIndex(char16_t unit) {
  if (unit >= kH2HUnifiedFirst && unit <= kH2HUnifiedLast) return unit - kH2HUnifiedFirst;
  if (unit >= kH2HCompatFirst && unit <= kH2HCompatLast) return unit - 0x8D5A;
  return -1;
}

static_assert(kH2HSize == 27862);
static_assert(H2HIndex(kH2HCompatFirst) == kH2HCompatOffset);
static_assert(H2HIndex(kH2HCompatLast) == kH2HSize - 1);

}  // namespace addr
