// UTF-8 fields to the engine's UTF-16 and the engine's UTF-16 back to UTF-8,
// in the caller's fixed buffers: nothing is allocated, so the C entry into
// the engine can use them.  The same bytes and the same rules as the batch
// front-end's conversions: strict UTF-8 in (no overlong forms, no encoded
// surrogates, nothing past U+10FFFF), and an unpaired surrogate out as U+FFFD.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace addr::text {

enum class FieldStatus {
  kOk,
  kInvalid,   // not well-formed UTF-8, or a NUL byte (which no field may hold)
  kTooLong,   // the units and their terminator do not fit the room given
};

// Decodes `in` into `out` followed by a terminator; `units` receives the
// number of units before it.  On failure `out` holds no terminated text.
FieldStatus DecodeUtf8Field(std::string_view in, std::span<char16_t> out, std::size_t& units);

// Encodes `in` into `out` followed by a NUL byte; `bytes` receives the number
// of bytes before it.  False (and `out` left as an empty string when it has
// room for one) when they do not fit.  Three bytes per unit always do.
bool EncodeUtf8(std::u16string_view in, std::span<char> out, std::size_t& bytes);

}  // namespace addr::text
