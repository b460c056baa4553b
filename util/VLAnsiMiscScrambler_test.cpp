// The allocating scrambler form against the library and tool forms: a
// payload made by any of them is read by the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scrambler/easy_encoder.h"
#include "scrambler/scrambler.h"
#include "util/VLAnsiMisc.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct Case { Bytes data, key; };

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {B("x"), B("k")},
      {B("hello, server"), B("SableRiverHubV7.3")},
      {B(std::string("\0\xFF\x80 bin", 7)), B(std::string("k\0e\0y\0", 6))},  // UTF-16 little-endian key
  };
  Bytes big(5000), longKey(300);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i * 7 + 3);
  for (std::size_t i = 0; i < longKey.size(); ++i) longKey[i] = static_cast<unsigned char>(255 - i);
  cases.push_back({big, longKey});
  return cases;
}

TEST(VLAnsiMiscScrambler, AllocatingFormReadsLibraryPayloadsAndBack) {
  for (const Case& c : Cases()) {
    const int32_t n = static_cast<int32_t>(c.data.size());
    const int32_t k = static_cast<int32_t>(c.key.size());

    int32_t payloadLength = -1;
    unsigned char* payload = VLAnsiMisc::EasyEncodeEx_Bin(c.data.data(), n, c.key.data(), k, payloadLength);
    ASSERT_NE(payload, nullptr);
    ASSERT_EQ(payloadLength, n + 2);

    // Same bytes as the library form.
    Bytes library(n + 2);
    ASSERT_EQ(::EasyEncodeEx_Bin(c.data.data(), n, c.key.data(), k, library.data()), n + 2);
    EXPECT_EQ(Bytes(payload, payload + n + 2), library);

    // The library and tool forms decode the allocating form's payload.
    Bytes decoded(n + 2, 0xEE);
    ASSERT_EQ(::EasyDecodeEx_Bin(payload, n + 2, c.key.data(), k, decoded.data()), n);
    EXPECT_EQ(Bytes(decoded.begin(), decoded.begin() + n), c.data);
    Bytes tool(n + 2, 0xEE);
    ASSERT_EQ(scrambler::ToolDecode(payload, n + 2, c.key.data(), k, tool.data()), n);
    EXPECT_EQ(tool, decoded);

    // The allocating form decodes the library form's payload: data, then two
    // zero bytes.
    int32_t dataLength = -1;
    unsigned char* back = VLAnsiMisc::EasyDecodeEx_Bin(library.data(), n + 2, c.key.data(), k, dataLength);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(dataLength, n);
    EXPECT_EQ(Bytes(back, back + n), c.data);
    EXPECT_EQ(back[n], 0);
    EXPECT_EQ(back[n + 1], 0);
    delete[] back;
    delete[] payload;
  }
}

TEST(VLAnsiMiscScrambler, FailuresGiveNull) {
  const Bytes data = B("data"), key = B("key");
  int32_t length = -7;
  EXPECT_EQ(VLAnsiMisc::EasyEncodeEx_Bin(data.data(), 0, key.data(), 3, length), nullptr);
  EXPECT_EQ(VLAnsiMisc::EasyEncodeEx_Bin(data.data(), 4, key.data(), 0, length), nullptr);
  EXPECT_EQ(VLAnsiMisc::EasyEncodeEx_Bin(data.data(), -1, key.data(), 3, length), nullptr);
  EXPECT_EQ(VLAnsiMisc::EasyEncodeEx_Bin(nullptr, 4, key.data(), 3, length), nullptr);
  EXPECT_EQ(length, -7);  // not set on failure

  unsigned char* payload = VLAnsiMisc::EasyEncodeEx_Bin(data.data(), 4, key.data(), 3, length);
  ASSERT_NE(payload, nullptr);
  const Bytes other = B("kez");
  EXPECT_EQ(VLAnsiMisc::EasyDecodeEx_Bin(payload, length, other.data(), 3, length), nullptr);
  payload[length - 1] ^= 1;  // a changed checksum byte always fails
  EXPECT_EQ(VLAnsiMisc::EasyDecodeEx_Bin(payload, 6, key.data(), 3, length), nullptr);
  EXPECT_EQ(VLAnsiMisc::EasyDecodeEx_Bin(payload, 1, key.data(), 3, length), nullptr);
  EXPECT_EQ(VLAnsiMisc::EasyDecodeEx_Bin(payload, 6, key.data(), 0, length), nullptr);
  delete[] payload;

  // A two-byte payload of zeros is no data: length 0, two zero bytes.
  const unsigned char zeros[2] = {0, 0};
  int32_t dataLength = -1;
  unsigned char* empty = VLAnsiMisc::EasyDecodeEx_Bin(zeros, 2, key.data(), 3, dataLength);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(dataLength, 0);
  EXPECT_EQ(empty[0], 0);
  EXPECT_EQ(empty[1], 0);
  delete[] empty;
}

}  // namespace
