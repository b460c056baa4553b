// The street dispatcher and the script scan it relies on.
#include "core/street_dispatch.h"

#include "address/core.h"
#include "address/country_codes.h"
#include "address/east_asia.h"
#include "address/western.h"
#include "core/one_of.h"
#include "western/country_profiles.h"

namespace addr {
namespace {

struct ScriptRange {
  char16_t lo, hi;
  bool ScriptFlags::*flag;
};

constexpr ScriptRange kScriptRanges[] = {
    {0x4E00, 0x9FA5, &ScriptFlags::chinese},  {0x3041, 0x30FE, &ScriptFlags::kana},
    {0xAC00, 0xD7A3, &ScriptFlags::hangul},   {0x00C0, 0x017F, &ScriptFlags::latin_extended},
    {0x0400, 0x04FF, &ScriptFlags::cyrillic}, {0x0380, 0x03FF, &ScriptFlags::greek},
};

// Sets the flags of the non-ASCII units of one string; false when it has any.
bool ScanScripts(const char16_t* s, ScriptFlags& flags) {
  if (s == nullptr) return true;
  bool only_ascii = true;
  for (; *s != 0; ++s) {
    if (*s < 0x80) continue;
    only_ascii = false;
    for (const ScriptRange& r : kScriptRanges) {
      if (*s >= r.lo && *s <= r.hi) flags.*r.flag = true;
    }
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
  addr::ScriptFlags found;
  bool only_ascii = true;
  for (const char16_t* s : {first, second, third}) {
    only_ascii = addr::ScanScripts(s, found) && only_ascii;
  }
  // Flags are only ever set here; the caller clears them.
  chinese = chinese || found.chinese;
  kana = kana || found.kana;
  hangul = hangul || found.hangul;
  latin_extended = latin_extended || found.latin_extended;
  cyrillic = cyrillic || found.cyrillic;
  greek = greek || found.greek;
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
