// The street dispatcher and the script scan it relies on.
#include "core/street_dispatch.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "address/core.h"
#include "address/country_codes.h"
#include "address/east_asia.h"
#include "address/western.h"
#include "core/one_of.h"
#include "western/country_profiles.h"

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

// Adds the script bits of the non-ASCII units of one string; false when it has any.
bool ScanScripts(const char16_t* s, std::uint8_t& bits) {
  if (s == nullptr) return true;
  bool only_ascii = true;
  for (; *s != 0; ++s) {
    if (*s < 0x80) continue;
    only_ascii = false;
    bits |= ScriptBitsOf(*s);
  }
  return only_ascii;
}

}  // namespace

StreetExtractor ChooseStreetExtractor(int country_index, const ScriptFlags& scripts) {
  // Chinese-writing regions: their own extractor only for ideographs.
  if (IsOneOf(country_index, {kTW, kCN, kHK, kSG})) {
    return scripts.chinese ? StreetExtractor::kChinese : StreetExtractor::kWestern;
  }
  // Japan: ideographs or kana.
  if (country_index == kJP) {
    return scripts.chinese || scripts.kana ? StreetExtractor::kJapanese : StreetExtractor::kWestern;
  }
  // Both Koreas share the Korean extractor, for ideographs or Hangul.
  if (IsOneOf(country_index, {kKR, kKP})) {
    return scripts.chinese || scripts.hangul ? StreetExtractor::kKorean : StreetExtractor::kWestern;
  }
  // The western countries: their street always goes to the western driver.
  return ProfileOf(country_index).always_western ? StreetExtractor::kWestern
                                                 : StreetExtractor::kNone;
}

}  // namespace addr

extern "C" {

bool IsOnlyEngNum(const char16_t* first, const char16_t* second, const char16_t* third,
                  bool& chinese, bool& kana, bool& hangul, bool& latin_extended, bool& cyrillic,
                  bool& greek) {
  std::uint8_t found = 0;
  bool only_ascii = true;
  for (const char16_t* s : {first, second, third}) {
    only_ascii = addr::ScanScripts(s, found) && only_ascii;
  }
  // Flags are only ever set here; the caller clears them.
  chinese = chinese || (found & addr::kChineseBit) != 0;
  kana = kana || (found & addr::kKanaBit) != 0;
  hangul = hangul || (found & addr::kHangulBit) != 0;
  latin_extended = latin_extended || (found & addr::kLatinExtendedBit) != 0;
  cyrillic = cyrillic || (found & addr::kCyrillicBit) != 0;
  greek = greek || (found & addr::kGreekBit) != 0;
  return only_ascii;
}

void StreetProcessing(const char16_t* street, const char16_t* country_code, int& slice_start,
                      int& slice_length) {
  if (street == nullptr || country_code == nullptr) return;
  const int index = GetCountryCodeIndex(country_code);
  addr::ScriptFlags s;
  IsOnlyEngNum(street, nullptr, nullptr, s.chinese, s.kana, s.hangul, s.latin_extended, s.cyrillic,
               s.greek);
  switch (addr::ChooseStreetExtractor(index, s)) {
    case addr::StreetExtractor::kChinese:
      TW_CN_Street(street, slice_start, slice_length, index);
      break;
    case addr::StreetExtractor::kJapanese:
      JP_Street(street, slice_start, slice_length);
      break;
    case addr::StreetExtractor::kKorean:
      KR_Street(street, slice_start, slice_length);
      break;
    case addr::StreetExtractor::kWestern:
      GetStreet(street, slice_start, slice_length, index);
      break;
    case addr::StreetExtractor::kNone:
      break;
  }
}

}  // extern "C"
