// Reading UTF-16 strings eight units (one aligned 16-byte block) a step.  A
// string's end is only known once its terminator is seen, so the last block
// may reach past it, and the first may start before the string; an aligned
// block never reaches into another page, so the read cannot fault, and the
// units outside the string are masked off before they can decide anything.  Under the address sanitizer the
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

// The lanes of BlockOf(s) from `s` on, all bits set; the lanes before it clear.
inline __m128i LanesFrom(const char16_t* s) {
  alignas(16) static constexpr std::uint16_t kHalves[16] = {
      0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  const std::uintptr_t lane = (reinterpret_cast<std::uintptr_t>(s) & 15) / 2;
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kHalves + 8 - lane));
}

// Every lane from the first set lane of `marks` on.  Only ORs and shifts:
// the lanes after a set lane come out set whatever they held, so a checker
// of uninitialised memory (Valgrind's memcheck) sees the unread-past-the-end
// lanes drop out of every decision.
inline __m128i FromFirstLane(__m128i marks) {
  marks = _mm_or_si128(marks, _mm_slli_si128(marks, 2));
  marks = _mm_or_si128(marks, _mm_slli_si128(marks, 4));
  return _mm_or_si128(marks, _mm_slli_si128(marks, 8));
}

inline bool IsEven(const char16_t* s) {
  return (reinterpret_cast<std::uintptr_t>(s) & 1) == 0;
}
#endif

}  // namespace addr
