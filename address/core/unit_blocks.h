// Reading UTF-16 strings eight units (one aligned 16-byte block) a step.  A
// string's end is only known once its terminator is seen, so the last block
// may reach past it, and the first may start before the string; an aligned
// block never reaches into another page, so the read cannot fault, and the
// units outside the string are masked off.  Under the address sanitizer the
// scans go unit by unit instead, so that it still checks every unit they use.
#pragma once

#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDR_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ADDR_UNDER_ASAN 1
#endif

#if defined(__SSE2__) && !defined(ADDR_UNDER_ASAN)
#define ADDR_READS_BLOCKS 1
#include <emmintrin.h>
#endif

namespace addr {

#if defined(ADDR_READS_BLOCKS)
// The aligned block that holds the unit at `s` (`s` must be even).
inline const char16_t* BlockOf(const char16_t* s) {
  return reinterpret_cast<const char16_t*>(reinterpret_cast<std::uintptr_t>(s) &
                                           ~std::uintptr_t{15});
}

// The bits of _mm_movemask_epi8 over BlockOf(s) that stand for `s` and the
// bytes after it.
inline unsigned BytesFrom(const char16_t* s) {
  return 0xFFFFu << (reinterpret_cast<std::uintptr_t>(s) & 15);
}

inline bool IsEven(const char16_t* s) {
  return (reinterpret_cast<std::uintptr_t>(s) & 1) == 0;
}
#endif

}  // namespace addr
