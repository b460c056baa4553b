// The composer: the street slice, then city, state and postal code separated
// by ", ", appended to the caller's composed-line buffer; Hanja to Hangul for
// Korea.
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "address/core.h"
#include "address/hanja.h"
#include "core/bounded_length.h"
#include "pipeline/composer.h"

namespace addr::pipeline {
namespace {

// Units of text the line can hold; the last unit of the buffer stays the terminator.
constexpr std::size_t kLineCapacity = kComposedLineUnits - 1;

// The line being composed, with its length kept as it grows, so that no
// append walks the line from its start again.
struct Line {
  char16_t* units;
  std::size_t length;

  // Appends `n` units that are known to be text; what does not fit is cut.
  std::size_t AppendUnits(const char16_t* text, std::size_t n) {
    if (n > kLineCapacity - length) n = kLineCapacity - length;
    std::memcpy(units + length, text, n * sizeof(char16_t));
    length += n;
    units[length] = 0;
    return n;
  }

  // Appends up to the text's terminator.
  std::size_t Append(const char16_t* text) {
    return AppendUnits(text, BoundedLength(text, kLineCapacity - length));
  }
};

// True when the units [start, start + length) all lie before the street's
// terminator; nothing beyond the slice is read.
bool SliceInsideStreet(const char16_t* street, int start, int length) {
  if (start < 0 || length <= 0) return false;
  const std::size_t end = static_cast<std::size_t>(start) + static_cast<std::size_t>(length);
  return BoundedLength(street, end) == end;
}

bool IsKoreanCountry(const char16_t* country) {
  return wcsicmpa(country, u"KR") == 0 || wcsicmpa(country, u"KP") == 0;
}

}  // namespace

StreetSlice ComposeLine(const AddressFields& f, int slice_start, int slice_length,
                        char16_t* out) {
  // The buffer should come cleared; text left in it stays, and is appended to.
  Line line{out, BoundedLength(out, kLineCapacity)};

  // The street: the slice when it describes a part of the street, otherwise
  // the whole street (a slice reaching past the street's end counts as no cut).
  StreetSlice used{0, 0};
  if (!IsEmptyString(f.street)) {
    if (SliceInsideStreet(f.street, slice_start, slice_length)) {
      used.start = slice_start;
      used.length = static_cast<int>(
          line.AppendUnits(f.street + slice_start, static_cast<std::size_t>(slice_length)));
    } else {
      used.length = static_cast<int>(line.Append(f.street));
    }
  }

  // City, state and postal code, each after ", " when the line already has text.
  for (const char16_t* field : {f.city, f.state, f.zip}) {
    if (IsEmptyString(field)) continue;
    if (line.length > 0) line.Append(u", ");
    line.Append(field);
  }

  // Korean lines are converted whole, city and postal code included; the
  // comparison is exact, so "kr" leaves the line as it is.
  if (!IsEmptyString(f.country) && IsKoreanCountry(f.country)) HanjeToHangul(out);
  return used;
}

}  // namespace addr::pipeline

extern "C" void DumpGoogleMapAddr(const char16_t* street, const char16_t* city,
                                  const char16_t* state, const char16_t* zip,
                                  const char16_t* country, int slice_start, int slice_length,
                                  char16_t* out) {
  if (out == nullptr) return;
  addr::pipeline::ComposeLine({street, city, state, zip, country}, slice_start, slice_length, out);
}
