#include "scrambler/hex_text.h"

#include <gtest/gtest.h>

#include <string>

namespace scrambler {
namespace {

struct HexCase {
  std::string text;
  std::vector<uint8_t> bytes;
};

TEST(HexToBytes, ReadsPairsAndSkipsNonDigits) {
  const HexCase cases[] = {
      {"", {}},
      {"A", {}},                                // a last unpaired character is ignored
      {"0A0B0C", {0x0A, 0x0B, 0x0C}},
      {"abc", {0xAB}},
      {"FfeE", {0xFF, 0xEE}},                   // either case
      {"80ff7F", {0x80, 0xFF, 0x7F}},
      {"x1", {0x01}},                           // a skipped character keeps its place
      {"1x", {0x01}},
      {"xX", {0x00}},
      {"0x1F", {0x00, 0x1F}},
      {"AB\n", {0xAB}},                         // one trailing line feed does no harm
      {"ABCD\r\n", {0xAB, 0xCD, 0x00}},
      {std::string("1\0" "2", 3), {0x01}},
      {"g7 h", {0x07, 0x00}},
  };
  for (const auto& c : cases) EXPECT_EQ(HexToBytes(c.text), c.bytes) << '"' << c.text << '"';
}

}  // namespace
}  // namespace scrambler
