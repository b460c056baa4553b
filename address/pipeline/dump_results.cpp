// The composer: the street slice, then city, state and postal code separated
// by ", ", into the caller's composed-line buffer; Hanja to Hangul for Korea.
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "address/core.h"
#include "address/hanja.h"
#include "core/bounded_length.h"

namespace {

// Units of text the line can hold; the last unit of the buffer stays the terminator.
constexpr int kLineCapacity = kComposedLineUnits - 1;

int LineLength(const char16_t* line) {
  return static_cast<int>(addr::BoundedLength(line, kLineCapacity));
}

// The line being composed, with its length kept as it grows, so that no
// append walks the line from its start again.
struct Line {
  char16_t* units;
  int length;

  // Appends at the terminator; an over-long line is cut at the capacity.
  void Append(const char16_t* text) {
    const std::size_t n =
        addr::BoundedLength(text, static_cast<std::size_t>(kLineCapacity - length));
    std::memcpy(units + length, text, n * sizeof(char16_t));
    length += static_cast<int>(n);
    units[length] = 0;
  }
};

// True when the units [start, start + length) all lie before the street's
// terminator; nothing beyond the slice is read.
bool SliceInsideStreet(const char16_t* street, int start, int length) {
  if (start < 0 || length <= 0) return false;
  const std::size_t end = static_cast<std::size_t>(start) + static_cast<std::size_t>(length);
  return addr::BoundedLength(street, end) == end;
}

bool IsKoreanCountry(const char16_t* country) {
  return wcsicmpa(country, u"KR") == 0 || wcsicmpa(country, u"KP") == 0;
}

}  // namespace

extern "C" void DumpGoogleMapAddr(const char16_t* street, const char16_t* city,
                                  const char16_t* state, const char16_t* zip,
                                  const char16_t* country, int slice_start, int slice_length,
                                  char16_t* out) {
  if (out == nullptr) return;

  // The buffer should come cleared; text left in it stays, and is appended to.
  Line line{out, LineLength(out)};

  // The street: the slice when it describes a part of the street, otherwise
  // the whole street (a slice reaching past the street's end counts as no cut).
  if (!IsEmptyString(street)) {
    if (SliceInsideStreet(street, slice_start, slice_length)) {
      const int n = slice_length < kLineCapacity ? slice_length : kLineCapacity;
      std::memcpy(out, street + slice_start, static_cast<std::size_t>(n) * sizeof(char16_t));
      out[n] = 0;
      line.length = n;
    } else {
      line.Append(street);
    }
  }

  // City, state and postal code, each after ", " when the line already has text.
  for (const char16_t* field : {city, state, zip}) {
    if (IsEmptyString(field)) continue;
    if (line.length > 0) line.Append(u", ");
    line.Append(field);
  }

  // Korean lines are converted whole, city and postal code included; the
  // comparison is exact, so "kr" leaves the line as it is.
  if (!IsEmptyString(country) && IsKoreanCountry(country)) HanjeToHangul(out);
}
