/*
 * Converts hex text to bytes by position, so a character that is not a digit never shifts the
 * pairs after it.
 */
#include "scrambler/hex_text.h"

namespace scrambler {

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::vector<uint8_t> HexToBytes(std::string_view text) {
  std::vector<uint8_t> bytes(text.size() / 2);
  for (std::size_t b = 0; b < bytes.size(); ++b) {
    unsigned value = 0;
    for (char c : text.substr(2 * b, 2)) {
      const int digit = HexDigitValue(c);
      // A skipped character leaves value unscaled: "1x" gives 1, not 16, while "1F" gives 1 * 16 +
      // 15 = 31.
      if (digit >= 0) value = value * 16 + static_cast<unsigned>(digit);
    }
    bytes[b] = static_cast<uint8_t>(value);
  }
  return bytes;
}

}  // namespace scrambler
