// The engine's own UTF-16 string functions.  Comparisons are exact code-unit
// comparisons: wcsicmpa deliberately does not fold case.
#include <limits>

#include "address/core.h"
#include "core/bounded_length.h"
#include "core/unit_blocks.h"

namespace addr {

// A block of eight units a step (see unit_blocks.h).
std::size_t BoundedLength(const char16_t* s, std::size_t max) {
  if (max == 0) return 0;
#if defined(ADDR_READS_BLOCKS)
  if (IsEven(s)) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_cmpeq_epi16(zero, zero);
    __m128i in_string = LanesFrom(s);  // the first block may start before `s`
    for (const char16_t* block = BlockOf(s);; block += 8, in_string = all) {
      const __m128i ends = _mm_and_si128(
          _mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(block)), zero),
          in_string);
      if (_mm_movemask_epi8(ends) != 0) {
        // The lowest set bit alone already gives the first terminator; the
        // lanes after it are cleared first only for memcheck, so that it sees
        // no result depend on the bytes read past the string's end.
        const unsigned first = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_andnot_si128(_mm_slli_si128(FromFirstLane(ends), 2), ends)));
        const std::size_t end = static_cast<std::size_t>(block + __builtin_ctz(first) / 2 - s);
        return end < max ? end : max;
      }
      if (static_cast<std::size_t>(block + 8 - s) >= max) return max;
    }
  }
#endif
  return BoundedLengthOneByOne(s, max);
}

std::size_t BoundedLengthOneByOne(const char16_t* s, std::size_t max) {
  std::size_t n = 0;
  while (n < max && s[n] != 0) ++n;
  return n;
}

}  // namespace addr

extern "C" {

int wcslena(const char16_t* s) {
  return static_cast<int>(
      addr::BoundedLength(s, static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

void wcscata(char16_t* dst, const char16_t* src) {
  dst += wcslena(dst);
  while ((*dst++ = *src++) != 0) {
  }
}

void awcscata(char16_t* dst, const char16_t* src) {
  dst += wcslena(dst);
  for (; *src != 0; ++src) {
    *dst++ = *src;
    *dst = 0;
  }
}

// The shorter of two strings where one is a prefix of the other orders after
// the longer one; callers only ever test for equality.
int wcscmpa(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    if (*a == 0 && *b == 0) return 0;
    if (*a == 0) return 1;
    if (*b == 0) return -1;
    if (*a != *b) return *a > *b ? 1 : -1;
  }
}

int wcsicmpa(const char16_t* a, const char16_t* b) { return wcscmpa(a, b); }

char16_t ToLower_add(char16_t c) {
  if ((c >= 0x41 && c <= 0x5A) || (c >= 0xC0 && c <= 0xDE)) return c + 0x20;
  if (c >= 0x100 && c <= 0x136 && c % 2 == 0) return c + 1;
  if (c >= 0x139 && c <= 0x147 && c % 2 == 1) return c + 1;
  if (c >= 0x14A && c <= 0x176 && c % 2 == 0) return c + 1;
  if (c >= 0x179 && c <= 0x17D && c % 2 == 1) return c + 1;
  if (c >= 0x391 && c <= 0x3A9) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  // Only the first half of the basic Cyrillic capitals is folded; the sorted
  // country-name table depends on exactly this.
  if (c >= 0x410 && c <= 0x41F) return c + 0x20;
  return c;
}

}  // extern "C"
