// HanjeToHangul on arbitrary lines: it keeps the length and changes only
// ideographs.
#include <cstdint>
#include <string>

#include "address/hanja.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const std::u16string text = in.RestUtf16();
  std::u16string line = text;
  // Converts in place; text stays as the untouched reference for the unit-by-unit comparison
  // below.
  HanjeToHangul(line.data());
  if (line.size() != text.size()) __builtin_trap();
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool ideograph = (c >= 0x3400 && c <= 0x9FA5) || (c >= 0xF900 && c <= 0xFA2F);
    if (!ideograph && line[i] != c) __builtin_trap();
    // RestUtf16 drops zero units, so a zero here was written by the conversion and would cut the
    // line short.
    if (line[i] == 0) __builtin_trap();
  }
  return 0;
}
