// The country-code table: position = country index, used as the key of every
// country table and rule of the engine.  Grouped by world region, alphabetical
// within a region; the United Kingdom is written "UK".
#pragma once

namespace addr {

inline constexpr char16_t CountryCode[200][3] = {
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

// Country indexes that the engine's rules name.
enum CountryIndex : int {
  kNoCountry = -1,
  kZA = 36, kMX = 57, kCA = 62, kUS = 64, kBR = 67, kKZ = 79, kUZ = 82,
  kCN = 83, kHK = 84, kJP = 85, kKP = 86, kKR = 87, kTW = 90,
  kID = 92, kMY = 96, kSG = 98, kTH = 99, kVN = 101, kIN = 105, kIR = 106,
  kAE = 111, kAM = 112, kAZ = 113, kGE = 115, kIL = 116, kSA = 123, kTR = 125,
  kAD = 140, kAL = 141, kAT = 142, kBE = 144, kBG = 145, kBY = 146, kCH = 147, kCZ = 149,
  kDE = 150, kDK = 151, kEE = 152, kES = 153, kFI = 154, kFO = 155, kFR = 156, kUK = 157,
  kGR = 158, kHR = 159, kHU = 160, kIS = 163, kIT = 164, kLT = 166, kLV = 168, kMK = 172,
  kNL = 174, kNO = 175, kPL = 176, kPT = 177, kRO = 178, kRS = 179, kRU = 180, kSE = 181,
  kSI = 182, kSK = 183, kUA = 184, kAU = 186,
};

}  // namespace addr
