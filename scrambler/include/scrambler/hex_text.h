// Hex text to bytes, as the tools read their operands and files.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace scrambler {

// Cuts the text into pairs of characters from its start; each pair becomes one
// byte.  Characters other than 0-9, A-F and a-f are skipped without taking a
// digit place (a pair with one digit has that digit's value, a pair with none
// is 0), and a last unpaired character is ignored: text.size() / 2 bytes.
std::vector<uint8_t> HexToBytes(std::string_view text);

}  // namespace scrambler
