// The script scan shared by the street dispatcher and the country decision:
// which of the scripts they tell apart occur in a string.
#include "core/script_scan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "address/core.h"
#include "core/unit_blocks.h"

namespace addr {
namespace {

// The scripts the dispatcher and the country decision tell apart, as bits.
enum ScriptBit : std::uint8_t {
  kChineseBit = 1,
  kKanaBit = 2,
  kHangulBit = 4,
  kLatinExtendedBit = 8,
  kCyrillicBit = 16,
  kGreekBit = 32,
  kPartialBlock = 128,  // a range ends inside the block: test the unit itself
};

struct ScriptRange {
  char16_t lo, hi;
  std::uint8_t bit;
};

constexpr ScriptRange kScriptRanges[] = {
    {0x4E00, 0x9FA5, kChineseBit},       {0x3041, 0x30FE, kKanaBit},
    {0xAC00, 0xD7A3, kHangulBit},        {0x00C0, 0x017F, kLatinExtendedBit},
    {0x0400, 0x04FF, kCyrillicBit},      {0x0380, 0x03FF, kGreekBit},
};

// The script bits of every 128-unit block, so that most units cost one load.
constexpr int kBlockShift = 7;
constexpr auto kBlockScripts = [] {
  std::array<std::uint8_t, (0x10000 >> kBlockShift)> blocks{};
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const unsigned lo = static_cast<unsigned>(b) << kBlockShift;
    const unsigned hi = lo + (1u << kBlockShift) - 1;
    for (const ScriptRange& r : kScriptRanges) {
      if (r.lo <= lo && hi <= r.hi) {
        blocks[b] |= r.bit;
      } else if (r.lo <= hi && lo <= r.hi) {
        blocks[b] |= kPartialBlock;
      }
    }
  }
  return blocks;
}();

std::uint8_t ScriptBitsOf(char16_t c) {
  std::uint8_t bits = kBlockScripts[c >> kBlockShift];
  if ((bits & kPartialBlock) == 0) return bits;
  bits = 0;
  for (const ScriptRange& r : kScriptRanges) {
    if (c >= r.lo && c <= r.hi) bits |= r.bit;
  }
  return bits;
}

// Adds the script bits of the non-ASCII units of one string; false when it
// has any.
bool ScanUnits(const char16_t* s, std::uint8_t& bits) {
  bool only_ascii = true;
  if (s == nullptr) return true;
  for (; *s != 0; ++s) {
    if (*s < 0x80) continue;
    only_ascii = false;
    bits |= ScriptBitsOf(*s);
  }
  return only_ascii;
}

// The same, a block of eight units a step (see unit_blocks.h): a block of
// ASCII costs one test, and a block with wider units one range test per
// script for all eight together.
bool ScanBlocks(const char16_t* s, std::uint8_t& bits) {
  if (s == nullptr) return true;
#if defined(ADDR_READS_BLOCKS)
  if (IsEven(s)) {
    bool only_ascii = true;
    // c lies in [lo, hi] when c - lo, wrapped to 16 bits, is at most hi - lo;
    // SSE2 compares signed, so both sides are shifted by 0x8000 first.
    const __m128i zero = _mm_setzero_si128();
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i all = _mm_cmpeq_epi16(zero, zero);
    __m128i in_string = LanesFrom(s);  // the first block may start before `s`
    for (const char16_t* block = BlockOf(s);; block += 8, in_string = all) {
      const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(block));
      const __m128i ends = _mm_and_si128(_mm_cmpeq_epi16(v, zero), in_string);
      // The block that holds the terminator is the last.
      const bool last = _mm_movemask_epi8(ends) != 0;
      // The units of the string before its terminator, and of those the
      // ones of U+0080 or above.
      const __m128i counted =
          last ? _mm_andnot_si128(FromFirstLane(ends), in_string) : in_string;
      const __m128i wide =
          _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero), counted);
      if (_mm_movemask_epi8(wide) != 0) {
        only_ascii = false;
        for (const ScriptRange& r : kScriptRanges) {
          const __m128i offset =
              _mm_xor_si128(_mm_sub_epi16(v, _mm_set1_epi16(static_cast<short>(r.lo))), bias);
          const __m128i span = _mm_set1_epi16(static_cast<short>((r.hi - r.lo) ^ 0x8000));
          const __m128i in_range = _mm_andnot_si128(_mm_cmpgt_epi16(offset, span), wide);
          if (_mm_movemask_epi8(in_range) != 0) bits |= r.bit;
        }
      }
      if (last) return only_ascii;
    }
  }
#endif
  return ScanUnits(s, bits);
}

ScriptFlags FlagsOf(std::uint8_t bits, bool only_ascii) {
  ScriptFlags f;
  f.chinese = (bits & kChineseBit) != 0;
  f.kana = (bits & kKanaBit) != 0;
  f.hangul = (bits & kHangulBit) != 0;
  f.latin_extended = (bits & kLatinExtendedBit) != 0;
  f.cyrillic = (bits & kCyrillicBit) != 0;
  f.greek = (bits & kGreekBit) != 0;
  f.only_ascii = only_ascii;
  return f;
}

}  // namespace

ScriptFlags ScanScripts(const char16_t* s) {
  std::uint8_t bits = 0;
  const bool only_ascii = ScanBlocks(s, bits);
  return FlagsOf(bits, only_ascii);
}

ScriptFlags ScanScripts(const char16_t* first, const char16_t* second, const char16_t* third) {
  std::uint8_t bits = 0;
  bool only_ascii = ScanBlocks(first, bits);
  only_ascii = ScanBlocks(second, bits) && only_ascii;
  only_ascii = ScanBlocks(third, bits) && only_ascii;
  return FlagsOf(bits, only_ascii);
}

ScriptFlags ScanScriptsOneByOne(const char16_t* s) {
  std::uint8_t bits = 0;
  const bool only_ascii = ScanUnits(s, bits);
  return FlagsOf(bits, only_ascii);
}

}  // namespace addr

extern "C" {

bool IsOnlyEngNum(const char16_t* first, const char16_t* second, const char16_t* third,
                  bool& chinese, bool& kana, bool& hangul, bool& latin_extended, bool& cyrillic,
                  bool& greek) {
  // Flags are only ever set here (the caller clears them): a flag already set stays.
  addr::ScriptFlags found{chinese, kana, hangul, latin_extended, cyrillic, greek};
  found |= addr::ScanScripts(first, second, third);
  std::tie(chinese, kana, hangul, latin_extended, cyrillic, greek) =
      std::tie(found.chinese, found.kana, found.hangul, found.latin_extended, found.cyrillic,
               found.greek);
  return found.only_ascii;
}

}  // extern "C"
