// The address pipeline: dispatch the street, compose the line, print it; and
// the same with the country and format decisions beside it.
#include <cstdio>
#include <cstring>

#include "address/core.h"
#include "address/countries.h"
#include "address/decisions.h"
#include "core/script_scan.h"
#include "countries/decide_ctryname.h"
#include "countries/decide_formatid.h"
#include "pipeline/composer.h"
#include "pipeline/street_dispatch.h"

namespace addr::pipeline {
namespace {

bool CutsStreet(const AddressFields& f) {
  return !IsEmptyString(f.street) && !IsEmptyString(f.country);
}

// The pipeline once the street's scripts are known (only read when the
// street is cut).  The composer writes every unit up to and including the
// terminator, so an empty line is all it needs; the rest of the buffer is
// not touched.
StreetSlice RunPipeline(const AddressFields& f, const ScriptFlags& street_scripts,
                        char16_t* line) {
  line[0] = 0;
  int slice_start = -1;
  int slice_length = -1;
  if (CutsStreet(f)) {
    DispatchStreet(f.street, GetCountryCodeIndex(f.country), street_scripts, slice_start,
                   slice_length);
  }
  return ComposeLine(f, slice_start, slice_length, line);
}

}  // namespace
}  // namespace addr::pipeline

namespace addr {

// Kept out of line even with link-time optimisation, so that profiles of
// the front-ends show the engine's share under this name.
[[gnu::noinline]] Decisions DecideAddress(const AddressFields& f, const DecisionOptions& options, char16_t* line,
                        char16_t* country_name) {
  const bool has_country = !IsEmptyString(f.country);
  const ScriptFlags street_scripts = has_country ? ScanScripts(f.street) : ScriptFlags{};
  Decisions d{};
  d.slice = pipeline::RunPipeline(f, street_scripts, line);

  std::memset(country_name, 0, kCountryNameUnits * sizeof(char16_t));
  if (has_country) {
    ScriptFlags scripts = street_scripts;
    scripts |= ScanScripts(f.city, f.state);
    countries::DecideCountryNameFor(scripts, f.country, country_name, options.language,
                                    options.default_language);
  }

  const int index = GetCountryCodeIndex(f.country);
  d.known_country = !has_country || index >= 0;
  d.format_id = countries::DecideFormatFor(index, options.language, options.second_language,
                                           options.english);
  return d;
}

}  // namespace addr

extern "C" {

bool IsEmptyString(const char16_t* s) {
  return s == nullptr || s[0] == 0;
}

int wcslenb(const char16_t* s) {
  return s == nullptr ? 0 : wcslena(s);
}

// Kept out of line even with link-time optimisation, so that profiles of
// the front-ends show the engine's share under this name.
[[gnu::noinline]] StreetSlice RunAddressPipeline(const AddressFields& f, char16_t* line) {
  const addr::ScriptFlags scripts =
      addr::pipeline::CutsStreet(f) ? addr::ScanScripts(f.street) : addr::ScriptFlags{};
  return addr::pipeline::RunPipeline(f, scripts, line);
}

void get_GoogleMapAddress(const char16_t* street, const char16_t* city, const char16_t* state,
                          const char16_t* zip, const char16_t* country) {
  char16_t line[kComposedLineUnits];
  RunAddressPipeline({street, city, state, zip, country}, line);

  const int length = wcslenb(line);
  for (int i = 0; i < length; ++i) std::printf("%04X", static_cast<unsigned>(line[i]));
  std::printf("\n");
  std::fflush(stdout);
}

}  // extern "C"
