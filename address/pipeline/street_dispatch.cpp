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

void DispatchStreet(const char16_t* street, int index, const ScriptFlags& scripts,
                    int& slice_start, int& slice_length) {
  switch (ChooseStreetExtractor(index, scripts)) {
    case StreetExtractor::kChinese:
      TW_CN_Street(street, slice_start, slice_length, index);
      break;
    case StreetExtractor::kJapanese:
      JP_Street(street, slice_start, slice_length);
      break;
    case StreetExtractor::kKorean:
      KR_Street(street, slice_start, slice_length);
      break;
    case StreetExtractor::kWestern: {
      // GetStreet without scanning the street's scripts a second time.
      if (street[0] == 0) break;
      const western::StreetCut cut = western::CutStreet(street, index, scripts.cyrillic);
      slice_start = cut.start;
      slice_length = cut.length;
      break;
    }
    case StreetExtractor::kNone:
      break;
  }
}

}  // namespace addr::pipeline

extern "C" {

void StreetProcessing(const char16_t* street, const char16_t* country_code, int& slice_start,
                      int& slice_length) {
  if (street == nullptr || country_code == nullptr) return;
  addr::pipeline::DispatchStreet(street, GetCountryCodeIndex(country_code),
                                 addr::ScanScripts(street), slice_start, slice_length);
}

}  // extern "C"
