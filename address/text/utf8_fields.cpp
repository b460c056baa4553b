/*
 * Each conversion measures its result before writing, so a text that does not fit is refused
 * whole, and the codec's bounded loops get room for the exact result plus terminator.
 */
#include "utf8_fields.h"

#include "utf_codec.h"

namespace addr::text {

FieldStatus DecodeUtf8Field(std::string_view in, std::span<char16_t> out, std::size_t& units) {
  units = 0;
  // Must come first: Utf16Length and DecodeValidUtf8 assume well-formed input, and the latter
  // reads continuation bytes unchecked.
  if (in.find('\0') != std::string_view::npos || !IsWellFormedUtf8(in)) {
    return FieldStatus::kInvalid;
  }
  const std::size_t needed = Utf16Length(in);
  // Equality fails too, as the terminator needs a unit: four units hold "abc", not "abcd".
  if (needed >= out.size()) return FieldStatus::kTooLong;
  char16_t* const begin = out.data();
  char16_t* const end = DecodeValidUtf8<true>(in, begin, begin + out.size());
  *end = 0;
  units = static_cast<std::size_t>(end - begin);
  return FieldStatus::kOk;
}

bool EncodeUtf8(std::u16string_view in, std::span<char> out, std::size_t& bytes) {
  bytes = 0;
  const std::size_t needed = Utf8Length(in);
  if (needed >= out.size()) {
    if (!out.empty()) out[0] = 0;
    return false;
  }
  // The zero entry for the quote also makes EncodeEscaped write a lone surrogate as U+FFFD, the
  // three bytes Utf8Length counted.
  static constexpr std::array<char, 128> kNoEscapes{};
  char* const begin = out.data();
  char* const end = EncodeEscaped<true>(in, kNoEscapes, begin, begin + out.size());
  *end = 0;
  bytes = static_cast<std::size_t>(end - begin);
  return true;
}

}  // namespace addr::text
