// The address pipeline on arbitrary fields, with every country code of the
// table and junk codes: the dispatcher, every extractor it reaches, the
// composer and the Hanja conversion.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "address/core.h"
#include "fuzz_input.h"

namespace {
const char16_t* const kCodes[] = {
    u"BI", u"DJ", u"ER", u"ET", u"KE", u"KM", u"MG", u"MU", u"MW", u"MZ", u"RW", u"SC", u"SO",
    u"TZ", u"UG", u"ZM", u"ZW", u"AO", u"CD", u"CF", u"CG", u"CM", u"GA", u"GQ", u"ST", u"TD",
    u"DZ", u"EG", u"LY", u"MA", u"SD", u"TN", u"BW", u"LS", u"NA", u"SZ", u"ZA", u"BF", u"BJ",
    u"CI", u"CV", u"GM", u"GN", u"GW", u"LR", u"ML", u"MR", u"NE", u"NG", u"SH", u"SL", u"SN",
    u"TG", u"BZ", u"CR", u"GT", u"HN", u"MX", u"NI", u"PA", u"SV", u"BM", u"CA", u"GL", u"US",
    u"AR", u"BO", u"BR", u"CL", u"CO", u"EC", u"FK", u"GY", u"PE", u"PY", u"SR", u"UY", u"VE",
    u"KG", u"KZ", u"TJ", u"TM", u"UZ", u"CN", u"HK", u"JP", u"KP", u"KR", u"MN", u"MO", u"TW",
    u"BN", u"ID", u"KH", u"LA", u"MM", u"MY", u"PH", u"SG", u"TH", u"TL", u"VN", u"AF", u"BD",
    u"BT", u"IN", u"IR", u"LK", u"MV", u"NP", u"PK", u"AE", u"AM", u"AZ", u"BH", u"GE", u"IL",
    u"IQ", u"JO", u"KW", u"LB", u"OM", u"QA", u"SA", u"SY", u"TR", u"YE", u"AG", u"BB", u"BS",
    u"CU", u"DM", u"DO", u"GD", u"HT", u"JM", u"KY", u"LC", u"TT", u"VC", u"AD", u"AL", u"AT",
    u"BA", u"BE", u"BG", u"BY", u"CH", u"CY", u"CZ", u"DE", u"DK", u"EE", u"ES", u"FI", u"FO",
    u"FR", u"UK", u"GR", u"HR", u"HU", u"IE", u"IM", u"IS", u"IT", u"LI", u"LT", u"LU", u"LV",
    u"MC", u"MD", u"ME", u"MK", u"MT", u"NL", u"NO", u"PL", u"PT", u"RO", u"RS", u"RU", u"SE",
    u"SI", u"SK", u"UA", u"VA", u"AU", u"FJ", u"GS", u"KI", u"NC", u"NR", u"NZ", u"PF", u"PG",
    u"SB", u"TO", u"TV", u"VU", u"WS", u"GB", u"kr", u"", u"KOR", u"K"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t pick = in.Byte();
  std::u16string country = pick < std::size(kCodes) ? kCodes[pick] : in.Utf16(4);
  const std::u16string city = in.Utf16(), state = in.Utf16(), zip = in.Utf16();
  const std::u16string street = in.RestUtf16();

  // Old contents in the buffer: the line must still end inside it.
  char16_t line[kComposedLineUnits];
  std::fill_n(line, kComposedLineUnits, u'#');
  const StreetSlice slice = RunAddressPipeline(
      {street.c_str(), city.c_str(), state.c_str(), zip.c_str(), country.c_str()}, line);
  if (std::find(line, line + kComposedLineUnits, u'\0') == line + kComposedLineUnits) {
    __builtin_trap();
  }
  // The slice reported is the part of the street (up to its first U+0000)
  // that opens the line; Korean lines are converted after the copy, so only
  // their length can be compared.
  const size_t street_units = std::u16string_view(street.c_str()).size();
  if (slice.start < 0 || slice.length < 0 ||
      static_cast<size_t>(slice.start) + slice.length > street_units ||
      (street_units > 0 && slice.length == 0)) {
    __builtin_trap();
  }
  const std::u16string_view composed(line);
  if (composed.size() < static_cast<size_t>(slice.length)) __builtin_trap();
  const bool korean = country == u"KR" || country == u"KP";
  if (!korean && composed.substr(0, slice.length) !=
                     std::u16string_view(street).substr(slice.start, slice.length)) {
    __builtin_trap();
  }
  return 0;
}
