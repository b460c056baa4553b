// The address pipeline: dispatch the street, compose the line, print it.
#include <cstddef>
#include <cstdio>

#include "address/core.h"
#include "core/bounded_length.h"

namespace {

constexpr int kLineCapacity = kComposedLineUnits - 1;

// The composer's rule for a dispatcher result: a slice counts only when every
// unit of it lies before the street's terminator; otherwise the whole street
// goes into the line.  Either way no more than the line's capacity fits.
StreetSlice SliceInLine(const char16_t* street, int start, int length) {
  if (IsEmptyString(street)) return {0, 0};
  if (start >= 0 && length > 0) {
    const std::size_t end = static_cast<std::size_t>(start) + static_cast<std::size_t>(length);
    if (addr::BoundedLength(street, end) == end) {
      return {start, length < kLineCapacity ? length : kLineCapacity};
    }
  }
  return {0, static_cast<int>(addr::BoundedLength(street, kLineCapacity))};
}

}  // namespace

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
  // The composer writes every unit up to and including the terminator, so
  // an empty line is all it needs; the rest of the buffer is not touched.
  line[0] = 0;
  int slice_start = -1;
  int slice_length = -1;
  if (!IsEmptyString(f.street) && !IsEmptyString(f.country)) {
    StreetProcessing(f.street, f.country, slice_start, slice_length);
  }
  DumpGoogleMapAddr(f.street, f.city, f.state, f.zip, f.country, slice_start, slice_length, line);
  return SliceInLine(f.street, slice_start, slice_length);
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
