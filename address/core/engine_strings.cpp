// The engine's own UTF-16 string functions.  Comparisons are exact code-unit
// comparisons: wcsicmpa deliberately does not fold case.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "address/core.h"
#include "core/bounded_length.h"
#include "core/unit_blocks.h"

namespace addr {

// Eight units a step (see unit_blocks.h).
__attribute__((no_sanitize_address)) std::size_t BoundedLength(const char16_t* s,
                                                               std::size_t max) {
  std::size_t n = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (n < max) {
    if (!BlockInOnePage(s + n)) {
      if (s[n] == 0) return n;
      ++n;
      continue;
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n));
    const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)));
    if (ends != 0) {
      const std::size_t end = n + static_cast<std::size_t>(__builtin_ctz(ends)) / 2;
      return end < max ? end : max;
    }
    n += 8;
  }
  return max;
#else
  while (n < max && s[n] != 0) ++n;
  return n;
#endif
}

}  // namespace addr

extern "C" {

int wcslena(const char16_t* s) {
  int n = 0;
  while (s[n] != 0) ++n;
  return n;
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
