// The address pipeline: dispatch the street, compose the line, print it.
#include <cstdio>

#include "address/core.h"

extern "C" {

bool IsEmptyString(const char16_t* s) {
  return s == nullptr || s[0] == 0;
}

// Null counts as length 0 and never reaches wcslena.
int wcslenb(const char16_t* s) {
  return s == nullptr ? 0 : wcslena(s);
}

void get_GoogleMapAddress(const char16_t* street, const char16_t* city, const char16_t* state,
                          const char16_t* zip, const char16_t* country) {
  char16_t line[kComposedLineUnits] = {};
  // Both stay -1 when street or country is empty, or when the dispatcher picks no extractor;
  // DumpGoogleMapAddr then receives them as they are.
  int slice_start = -1;
  int slice_length = -1;
  if (!IsEmptyString(street) && !IsEmptyString(country)) {
    StreetProcessing(street, country, slice_start, slice_length);
  }
  DumpGoogleMapAddr(street, city, state, zip, country, slice_start, slice_length, line);

  const int length = wcslenb(line);
  // Four hex digits per UTF-16 unit, so "1A" prints as 00310041; an empty line prints just the
  // newline.
  for (int i = 0; i < length; ++i) std::printf("%04X", static_cast<unsigned>(line[i]));
  std::printf("\n");
  std::fflush(stdout);
}

}  // extern "C"
