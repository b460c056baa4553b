// The street dispatcher: the extractor for a country and the scripts of its street.
#include "pipeline/street_dispatch.h"

#include "address/core.h"
#include "address/country_codes.h"
#include "address/east_asia.h"
#include "address/western.h"
#include "core/one_of.h"
#include "western/country_profiles.h"
#include "western/token_driver.h"

namespace addr::pipeline {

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
  return western::ProfileOf(country_index).always_western ? StreetExtractor::kWestern
                                                 : StreetExtractor::kNone;
}

}  // namespace addr::pipeline

extern "C" {

void StreetProcessing(const char16_t* street, const char16_t* country_code, int& slice_start,
                      int& slice_length) {
  if (street == nullptr || country_code == nullptr) return;
  const int index = GetCountryCodeIndex(country_code);
  addr::pipeline::ScriptFlags s;
  IsOnlyEngNum(street, nullptr, nullptr, s.chinese, s.kana, s.hangul, s.latin_extended, s.cyrillic,
               s.greek);
  switch (addr::pipeline::ChooseStreetExtractor(index, s)) {
    case addr::pipeline::StreetExtractor::kChinese:
      TW_CN_Street(street, slice_start, slice_length, index);
      break;
    case addr::pipeline::StreetExtractor::kJapanese:
      JP_Street(street, slice_start, slice_length);
      break;
    case addr::pipeline::StreetExtractor::kKorean:
      KR_Street(street, slice_start, slice_length);
      break;
    case addr::pipeline::StreetExtractor::kWestern: {
      // GetStreet without scanning the street's scripts a second time.
      if (street[0] == 0) break;
      const addr::western::Word_Info cut = addr::western::CutStreet(street, index, s.cyrillic);
      slice_start = cut.start;
      slice_length = cut.length;
      break;
    }
    case addr::pipeline::StreetExtractor::kNone:
      break;
  }
}

}  // extern "C"
