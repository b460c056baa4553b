#include "normalize.h"

#include "address/core.h"
#include "address/countries.h"

namespace addrnorm {

Result Normalize(const Address& a, const Options& options) {
  Result r;
  const char16_t* street = a.street.c_str();
  const char16_t* country = a.country.c_str();

  int slice_start = -1;
  int slice_length = -1;
  if (!a.street.empty() && !a.country.empty()) {
    StreetProcessing(street, country, slice_start, slice_length);
  }
  char16_t line[kComposedLineUnits] = {};
  DumpGoogleMapAddr(street, a.city.c_str(), a.state.c_str(), a.zip.c_str(), country, slice_start,
                    slice_length, line);
  r.line = line;

  // The composer keeps the whole street unless the slice lies inside it.
  const long street_units = static_cast<long>(a.street.size());
  if (slice_start >= 0 && slice_length > 0 &&
      static_cast<long>(slice_start) + slice_length <= street_units) {
    r.slice_start = slice_start;
    r.slice_length = slice_length;
  } else {
    r.slice_start = 0;
    r.slice_length = static_cast<int>(street_units);
  }
  // A line cut at the buffer's end holds less of the street.
  if (r.slice_length > static_cast<int>(r.line.size())) {
    r.slice_length = static_cast<int>(r.line.size());
  }

  char16_t name[80] = {};
  DecideCountryName(street, a.city.c_str(), a.state.c_str(), country, name, options.language,
                    options.default_language);
  r.country_name = name;

  char16_t code[3] = {};
  if (a.country.size() <= 2) {
    for (size_t i = 0; i < a.country.size(); ++i) code[i] = a.country[i];
  } else {
    // Not a two-letter code: it cannot be in the table, and the decision
    // falls back on the languages.
    code[0] = u'?';
  }
  r.format_id = DecideFormatID(code, nullptr, options.language, options.second_language,
                               options.english);
  return r;
}

}  // namespace addrnorm
