#include "normalize.h"

#include "address/core.h"
#include "address/countries.h"

namespace addrnorm {

void CanonicalCountryCode(std::u16string_view code, std::u16string& out) {
  auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0; };
  while (!code.empty() && blank(code.front())) code.remove_prefix(1);
  while (!code.empty() && blank(code.back())) code.remove_suffix(1);
  out.assign(code);
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  if (out == u"GB") out = u"UK";
}

std::u16string CanonicalCountryCode(std::u16string_view code) {
  std::u16string out;
  CanonicalCountryCode(code, out);
  return out;
}

Result Normalize(const Address& a, const Options& options) {
  Result r;
  Normalize(a, options, r);
  return r;
}

void Normalize(const Address& a, const Options& options, Result& r) {
  CanonicalCountryCode(a.country, r.country);
  const char16_t* street = a.street.c_str();
  const char16_t* country = r.country.c_str();
  r.unknown_country = !r.country.empty() && GetCountryCodeIndex(country) < 0;

  char16_t line[kComposedLineUnits];
  const StreetSlice slice =
      RunAddressPipeline({street, a.city.c_str(), a.state.c_str(), a.zip.c_str(), country}, line);
  r.line.assign(line, static_cast<size_t>(wcslena(line)));
  r.slice_start = slice.start;
  r.slice_length = slice.length;
  r.cut = false;
  if (r.line.size() == kComposedLineUnits - 1) {
    // The street's part as the dispatcher gave it (a slice is capped to the
    // line's room), then each further field with its separator.
    size_t whole = static_cast<size_t>(slice.length) < r.line.size()
                       ? static_cast<size_t>(slice.length)
                       : a.street.size() - static_cast<size_t>(slice.start);
    for (const std::u16string* f : {&a.city, &a.state, &a.zip}) {
      if (!f->empty()) whole += (whole > 0 ? 2 : 0) + f->size();
    }
    r.cut = whole > r.line.size();
    if (r.cut && r.line.back() >= 0xD800 && r.line.back() <= 0xDBFF) r.line.back() = 0xFFFD;
  }

  char16_t name[80] = {};
  DecideCountryName(street, a.city.c_str(), a.state.c_str(), country, name, options.language,
                    options.default_language);
  r.country_name.assign(name, static_cast<size_t>(wcslena(name)));

  char16_t code[3] = {};
  if (r.country.size() <= 2) {
    for (size_t i = 0; i < r.country.size(); ++i) code[i] = r.country[i];
  } else {
    // Not a two-letter code: it cannot be in the table, and the decision
    // falls back on the languages.
    code[0] = u'?';
  }
  r.format_id =
      DecideFormatID(code, nullptr, options.language, options.second_language, options.english);
}

}  // namespace addrnorm
