// The address-format decision: format by country, country by recognizer
// language, and the decision from code, name and languages.

#include "address/countries.h"
#include "address/country_codes.h"
#include "core/one_of.h"
#include "countries/country_name_tab.h"
#include "countries/decide_formatid.h"

namespace addr::countries {
namespace {

constexpr int kUndecided = -1;
constexpr int kDefaultFormat = 2;

// Country of each recognizer language 0-63 (the position is the language).
constexpr int kCountryOfLanguage[kLanguageCount] = {
    kTW, kHK, kCN, kUS, kDE, kFR, kIT, kES,        // 0-7
    kNO, kHU, kPL, kSE, kNL, kTR, kRU, kJP,        // 8-15
    kKR, kDK, kFI, kPT, kGR, kBR, kMX, kCZ,        // 16-23
    kSK, kUA, kAE, kHR, kIL, kRO, kTH, kID,        // 24-31
    kAD, kVN, kPT, kUK, kZA, kAL, kAM, kAZ,        // 32-39
    kES, kBY, kBG, kEE, kFO, kIR, kGE, kIN,        // 40-47
    kIS, kKZ, kIN, kLV, kLT, kMK, kMY, kIN,        // 48-55
    kIN, kRS, kSI, kCZ, kIN, kRU, kIN, kUZ,        // 56-63
};

bool IsEuropean(int index) { return index >= kFirstEuropean && index <= kLastEuropean; }

}  // namespace
int DecideFormatFor(int country_index, int language, int second_language, bool english) {
  int format_id = kUndecided;
  if (country_index == kNoCountry && language >= 0) {
    GetCtryCodeByBCRLang(language, country_index);
  }

  if (country_index >= 0) {
    GetFormatIDByCtryCode(static_cast<short>(country_index), format_id, nullptr, english);
    if (format_id == kUndecided) format_id = kDefaultFormat;
  }

  if (format_id == kUndecided && second_language >= 0 &&
      GetCtryCodeByBCRLang(second_language, country_index)) {
    GetFormatIDByCtryCode(static_cast<short>(country_index), format_id, nullptr, english);
  }

  if (format_id == kUndecided) format_id = kDefaultFormat;
  return format_id;
}

}  // namespace addr::countries

using namespace addr;
using namespace addr::countries;

extern "C" {

bool GetCtryCodeByBCRLang(int language, int& country_index) {
  country_index = language >= 0 && language < kLanguageCount ? kCountryOfLanguage[language]
                                                              : kNoCountry;
  return country_index >= 0;
}

// The rules are tried in this order; the first that names the country wins.
bool GetFormatIDByCtryCode(short country_index, int& format_id, bool* /*languages*/,
                           bool english) {
  const int index = country_index;
  format_id = kUndecided;
  if (index == kSG) format_id = 6;
  else if (index == kIN) format_id = 7;
  else if (index == kCA) format_id = 8;
  else if (index == kRU) format_id = english ? 2 : 9;
  else if (index == kHU) format_id = 10;
  else if (IsOneOf(index, {kUK, kID, kAU, kUS})) format_id = 2;
  else if (IsEuropean(index) || IsOneOf(index, {kMY, kTR, kMX, kBR})) format_id = 3;
  else if (english && IsOneOf(index, {kCN, kHK, kJP, kKP, kKR, kTW})) format_id = 2;
  else if (!english && index == kJP) format_id = 4;
  else if (!english && IsOneOf(index, {kKP, kKR, kTW})) format_id = 5;
  else if (!english && IsOneOf(index, {kCN, kHK})) format_id = 1;
  return format_id > 0;
}

// Kept out of line even with link-time optimisation, so that profiles of
// the front-ends show the engine's share under this name.
[[gnu::noinline]] int DecideFormatID(char16_t* code, const char16_t* country_name, int language,
                                     int second_language, bool english) {
  int country_index = GetCountryCodeIndex(code);

  // The written name decides when the code does not; an unknown name counts
  // as the United States.
  if (country_index == kNoCountry && country_name != nullptr && country_name[0] != 0) {
    bool languages[kLanguageCount];
    const bool found = GetCtryCodeByCtryName(country_name, country_index, languages);
    if (found && code != nullptr && code[0] == 0) {
      for (int i = 0; i < 3; ++i) code[i] = CountryCode[country_index][i];
    }
    if (country_index == kNoCountry) country_index = kUS;
  }

  return DecideFormatFor(country_index, language, second_language, english);
}

}  // extern "C"
