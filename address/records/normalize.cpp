#include "normalize.h"

#include "address/core.h"
#include "address/countries.h"
#include "address/country_codes.h"
#include "address/decisions.h"

namespace addrnorm {

void CanonicalCountryCode(std::u16string_view code, std::u16string& out) {
  out.resize(code.size());
  out.resize(addr::CanonicalCountryCode(code, out.data()));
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

  // The pipeline and both decisions, on one scan of the street's scripts;
  // the C entry answers through the same call.
  char16_t line[kComposedLineUnits];
  char16_t name[kCountryNameUnits];
  const addr::Decisions d = addr::DecideAddress(
      {a.street.c_str(), a.city.c_str(), a.state.c_str(), a.zip.c_str(), r.country.c_str()},
      {options.language, options.default_language, options.second_language, options.english},
      line, name);
  const StreetSlice slice = d.slice;
  r.unknown_country = !d.known_country;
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

  r.country_name.assign(name, static_cast<size_t>(wcslena(name)));
  r.format_id = d.format_id;
}

}  // namespace addrnorm
