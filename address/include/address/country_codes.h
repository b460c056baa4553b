// The country-code table: position = country index, used as the key of every
// country table and rule of the engine.  Grouped by world region, alphabetical
// within a region; the United Kingdom is written "UK".  Code that means a
// country names it (kHK, not 84): the names below are computed from the table,
// so they cannot drift from it.
#pragma once

#include <cstddef>
#include <string_view>

#include "address/core.h"

namespace addr {

inline constexpr char16_t CountryCode[kCountryCount][3] = {
    // 0-16 Eastern Africa
    u"BI", u"DJ", u"ER", u"ET", u"KE", u"KM", u"MG", u"MU", u"MW", u"MZ", u"RW", u"SC", u"SO",
    u"TZ", u"UG", u"ZM", u"ZW",
    // 17-25 Middle Africa
    u"AO", u"CD", u"CF", u"CG", u"CM", u"GA", u"GQ", u"ST", u"TD",
    // 26-31 Northern Africa
    u"DZ", u"EG", u"LY", u"MA", u"SD", u"TN",
    // 32-36 Southern Africa
    u"BW", u"LS", u"NA", u"SZ", u"ZA",
    // 37-52 Western Africa
    u"BF", u"BJ", u"CI", u"CV", u"GM", u"GN", u"GW", u"LR", u"ML", u"MR", u"NE", u"NG", u"SH",
    u"SL", u"SN", u"TG",
    // 53-60 Central America
    u"BZ", u"CR", u"GT", u"HN", u"MX", u"NI", u"PA", u"SV",
    // 61-64 Northern America
    u"BM", u"CA", u"GL", u"US",
    // 65-77 South America
    u"AR", u"BO", u"BR", u"CL", u"CO", u"EC", u"FK", u"GY", u"PE", u"PY", u"SR", u"UY", u"VE",
    // 78-82 Central Asia
    u"KG", u"KZ", u"TJ", u"TM", u"UZ",
    // 83-90 Eastern Asia
    u"CN", u"HK", u"JP", u"KP", u"KR", u"MN", u"MO", u"TW",
    // 91-101 South-eastern Asia
    u"BN", u"ID", u"KH", u"LA", u"MM", u"MY", u"PH", u"SG", u"TH", u"TL", u"VN",
    // 102-110 Southern Asia
    u"AF", u"BD", u"BT", u"IN", u"IR", u"LK", u"MV", u"NP", u"PK",
    // 111-126 Western Asia
    u"AE", u"AM", u"AZ", u"BH", u"GE", u"IL", u"IQ", u"JO", u"KW", u"LB", u"OM", u"QA", u"SA",
    u"SY", u"TR", u"YE",
    // 127-139 Caribbean
    u"AG", u"BB", u"BS", u"CU", u"DM", u"DO", u"GD", u"HT", u"JM", u"KY", u"LC", u"TT", u"VC",
    // 140-185 Europe
    u"AD", u"AL", u"AT", u"BA", u"BE", u"BG", u"BY", u"CH", u"CY", u"CZ", u"DE", u"DK", u"EE",
    u"ES", u"FI", u"FO", u"FR", u"UK", u"GR", u"HR", u"HU", u"IE", u"IM", u"IS", u"IT", u"LI",
    u"LT", u"LU", u"LV", u"MC", u"MD", u"ME", u"MK", u"MT", u"NL", u"NO", u"PL", u"PT", u"RO",
    u"RS", u"RU", u"SE", u"SI", u"SK", u"UA", u"VA",
    // 186-199 Oceania
    u"AU", u"FJ", u"GS", u"KI", u"NC", u"NR", u"NZ", u"PF", u"PG", u"SB", u"TO", u"TV", u"VU",
    u"WS",
};

// The index of a two-letter code; a code that is not in the table does not
// compile where a constant is needed.
consteval int IndexOf(const char16_t (&code)[3]) {
  for (int i = 0; i < kCountryCount; ++i) {
    if (CountryCode[i][0] == code[0] && CountryCode[i][1] == code[1]) return i;
  }
  throw "not a country code of the CountryCode table";
}

// The country code as the exports write it, in the engine's form: blanks
// around it removed (space, tab to carriage return, U+00A0), ASCII letters
// upper-cased, ISO "GB" as the engine's "UK".  Writes at most code.size()
// units to `out`, which may be the code's own storage, and returns how many.
std::size_t CanonicalCountryCode(std::u16string_view code, char16_t* out);

// Country indexes that the engine's rules name.
enum CountryIndex : int {
  kNoCountry = -1,
  kZA = IndexOf(u"ZA"), kMX = IndexOf(u"MX"), kCA = IndexOf(u"CA"), kUS = IndexOf(u"US"),
  kBR = IndexOf(u"BR"), kKZ = IndexOf(u"KZ"), kUZ = IndexOf(u"UZ"), kCN = IndexOf(u"CN"),
  kHK = IndexOf(u"HK"), kJP = IndexOf(u"JP"), kKP = IndexOf(u"KP"), kKR = IndexOf(u"KR"),
  kTW = IndexOf(u"TW"), kID = IndexOf(u"ID"), kMY = IndexOf(u"MY"), kSG = IndexOf(u"SG"),
  kTH = IndexOf(u"TH"), kVN = IndexOf(u"VN"), kIN = IndexOf(u"IN"), kIR = IndexOf(u"IR"),
  kAE = IndexOf(u"AE"), kAM = IndexOf(u"AM"), kAZ = IndexOf(u"AZ"), kGE = IndexOf(u"GE"),
  kIL = IndexOf(u"IL"), kSA = IndexOf(u"SA"), kTR = IndexOf(u"TR"), kAD = IndexOf(u"AD"),
  kAL = IndexOf(u"AL"), kAT = IndexOf(u"AT"), kBE = IndexOf(u"BE"), kBG = IndexOf(u"BG"),
  kBY = IndexOf(u"BY"), kCH = IndexOf(u"CH"), kCZ = IndexOf(u"CZ"), kDE = IndexOf(u"DE"),
  kDK = IndexOf(u"DK"), kEE = IndexOf(u"EE"), kES = IndexOf(u"ES"), kFI = IndexOf(u"FI"),
  kFO = IndexOf(u"FO"), kFR = IndexOf(u"FR"), kUK = IndexOf(u"UK"), kGR = IndexOf(u"GR"),
  kHR = IndexOf(u"HR"), kHU = IndexOf(u"HU"), kIS = IndexOf(u"IS"), kIT = IndexOf(u"IT"),
  kLT = IndexOf(u"LT"), kLV = IndexOf(u"LV"), kMK = IndexOf(u"MK"), kNL = IndexOf(u"NL"),
  kNO = IndexOf(u"NO"), kPL = IndexOf(u"PL"), kPT = IndexOf(u"PT"), kRO = IndexOf(u"RO"),
  kRS = IndexOf(u"RS"), kRU = IndexOf(u"RU"), kSE = IndexOf(u"SE"), kSI = IndexOf(u"SI"),
  kSK = IndexOf(u"SK"), kUA = IndexOf(u"UA"), kAU = IndexOf(u"AU"),
  // The European block of the table, first and last.
  kFirstEuropean = IndexOf(u"AD"), kLastEuropean = IndexOf(u"VA"),
};

}  // namespace addr
