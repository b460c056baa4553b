/*
 * Checks the scrambler against results worked out by hand, by round trips over many lengths, and
 * by damaged or refused input. Expected values are built from the masks in the settings, so the
 * tests follow the algorithm and not particular mask values. Most tests go through EncodeBytes and
 * DecodeBytes, which size the buffers exactly; two Hooks subclasses force allocation failures and
 * record decode steps. The failure table also compares the codes of the library and tool forms.
 */
#include "scrambler/scrambler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "scrambler/easy_encoder.h"
#include "scrambler/settings.h"

namespace scrambler {
namespace {

using Bytes = std::vector<uint8_t>;
using settings::kDataMask;
using settings::kKeyMask;

// A fixed seed gives the same bytes on each run, so a failing case can be repeated.
Bytes RandomBytes(std::size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<uint8_t>(gen());
  return out;
}

// The buffer has exactly the two extra bytes Encode asks for, the smallest capacity it accepts.
Bytes EncodeBytes(const Bytes& data, const Bytes& key) {
  Bytes out(data.size() + 2);
  const Outcome o = Encode(data.data(), static_cast<int32_t>(data.size()), key.data(),
                           static_cast<int32_t>(key.size()), out.data(), out.size());
  EXPECT_EQ(o.status, Status::kOk);
  return out;
}

// Decodes into a buffer of exactly the payload's size (so ASan sees any
// access past it); returns the outcome and the buffer.
Outcome DecodeBytes(const Bytes& payload, const Bytes& key, Bytes* out) {
  // Filled with a nonzero byte, so that zeros found behind the data must have been written by
  // Decode.
  out->assign(payload.size(), 0xEE);
  return Decode(payload.data(), static_cast<int32_t>(payload.size()), key.data(),
                static_cast<int32_t>(key.size()), out->data(), out->size());
}

// The worked example, pass by pass: data D0 D1 D2 under key bytes K1 K2.
TEST(Scrambler, FollowsTheChainPassByPass) {
  const Bytes data = {0x10, 0x81, 0xFE};
  const Bytes key = {'a', 'Z'};
  // Encode masks the key bytes as well as the data, so the expected values start from masked ones.
  const uint8_t k1 = key[0] ^ kKeyMask, k2 = key[1] ^ kKeyMask;
  const uint8_t d0 = data[0] ^ kDataMask, d1 = data[1] ^ kDataMask, d2 = data[2] ^ kDataMask;
  // In a pass the first byte is XORed with the key byte, and each later one with the result just
  // before it.
  const uint8_t e0 = d0 ^ k1, e1 = d1 ^ e0, e2 = d2 ^ e1;
  // The second pass takes the first pass's results as its input.
  const uint8_t f0 = e0 ^ k2, f1 = e1 ^ f0, f2 = e2 ^ f1;
  // The sum takes what enters each pass: d for the first, e for the second. The f bytes enter no
  // pass and are not counted.
  const unsigned sum = (d0 + d1 + d2 + e0 + e1 + e2) & 0xFFFF;
  EXPECT_EQ(EncodeBytes(data, key), (Bytes{f0, f1, f2, uint8_t(sum >> 8), uint8_t(sum & 0xFF)}));
}

TEST(Scrambler, OneByteKeyMakesOnePassSummingTheMaskedData) {
  const Bytes data = {0x00, 0x7F, 0x80, 0xFF};
  const uint8_t k = 'q' ^ kKeyMask;
  Bytes expected;
  unsigned sum = 0;
  // The masked key byte stands in for the missing left neighbour of the first data byte.
  uint8_t prev = k;
  for (uint8_t d : data) {
    const uint8_t masked = d ^ kDataMask;
    // Added before chaining; summing the chained value instead would give another checksum.
    sum += masked;
    prev = masked ^ prev;
    expected.push_back(prev);
  }
  expected.push_back(uint8_t(sum >> 8));
  expected.push_back(uint8_t(sum));
  EXPECT_EQ(EncodeBytes(data, {'q'}), expected);
}

// A single byte has no neighbour to chain with, so each pass comes down to one XOR with its masked
// key byte. Three key bytes mean three passes and three additions to the sum.
TEST(Scrambler, OneByteDataIsXoredWithEveryKeyByteAndSummedBeforeEachPass) {
  const Bytes key = {0x01, 0x00, 0xF0};
  uint8_t value = 0x42 ^ kDataMask;
  unsigned sum = 0;
  for (uint8_t k : key) {
    sum += value;
    value ^= k ^ kKeyMask;
  }
  EXPECT_EQ(EncodeBytes({0x42}, key), (Bytes{value, uint8_t(sum >> 8), uint8_t(sum)}));
}

// The data is XORed with the mask beforehand, so Encode's own masking cancels it and the passes
// receive exactly 0xFF and 0x03. The two halves of the sum differ, which shows up a swapped order.
TEST(Scrambler, StoresTheChecksumHighByteFirst) {
  // With a one-byte key the sum is that of the masked data: 0xFF + 0x03 = 0x0102.
  const Bytes data = {uint8_t(0xFF ^ kDataMask), uint8_t(0x03 ^ kDataMask)};
  const Bytes payload = EncodeBytes(data, {'k'});
  ASSERT_EQ(payload.size(), 4u);
  EXPECT_EQ(payload[2], 0x01);
  EXPECT_EQ(payload[3], 0x02);
}

struct RoundTripCase {
  std::size_t dataLen;
  Bytes key;
};

// GoogleTest finds this by argument lookup and prints lengths instead of a dump of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.dataLen << " data bytes, " << c.key.size() << " key bytes";
}

class ScramblerRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ScramblerRoundTrip, DecodingGivesBackTheDataAndTwoZeroBytes) {
  const auto& c = GetParam();
  // The seed comes from both lengths, so cases get different data: 64 data bytes and 6 key bytes
  // give 64 * 31 + 6 = 1990.
  const Bytes data = RandomBytes(c.dataLen, static_cast<uint32_t>(c.dataLen * 31 + c.key.size()));
  const Bytes payload = EncodeBytes(data, c.key);
  ASSERT_EQ(payload.size(), data.size() + 2);
  EXPECT_EQ(EncodeBytes(data, c.key), payload) << "same inputs, same payload";

  Bytes out;
  const Outcome o = DecodeBytes(payload, c.key, &out);
  // Must stop the test on failure, because the lines below use the length to build a range in the
  // buffer.
  ASSERT_EQ(o.status, Status::kOk);
  EXPECT_EQ(o.length, static_cast<int32_t>(data.size()));
  EXPECT_EQ(Bytes(out.begin(), out.begin() + o.length), data);
  // The two checksum bytes are cleared after a good decode, so the buffer ends in a zero UTF-16
  // unit.
  EXPECT_EQ(out[data.size()], 0);
  EXPECT_EQ(out[data.size() + 1], 0);
}

// The lengths cover one data byte, a key longer than the data (300 over 255), zero key bytes, and
// data long enough for the sum to exceed 16 bits in both directions.
INSTANTIATE_TEST_SUITE_P(
    DataAndKeyLengths, ScramblerRoundTrip,
    ::testing::Values(RoundTripCase{1, {'x'}}, RoundTripCase{1, RandomBytes(17, 1)},
                      RoundTripCase{2, {'a', 'b'}}, RoundTripCase{3, {0x00}},
                      RoundTripCase{64, {'k', 0x00, 'e', 0x00, 'y', 0x00}},  // UTF-16LE key
                      RoundTripCase{255, RandomBytes(300, 2)},
                      RoundTripCase{4000, {0xFF, 0x00, 0xFF}},
                      RoundTripCase{70000, RandomBytes(5, 3)}));  // sums wrap past 65535

// Encodes with one form and decodes with the other, which holds only if both produce the same
// bytes. 40 data bytes become 42, and decoding reports 40 again.
TEST(Scrambler, EveryFormDecodesEveryOthersPayload) {
  const Bytes data = RandomBytes(40, 9);
  const Bytes key = RandomBytes(7, 10);
  Bytes lib(data.size() + 2), tool(data.size() + 2);
  ASSERT_EQ(EasyEncodeEx_Bin(data.data(), 40, key.data(), 7, lib.data()), 42);
  ASSERT_EQ(ToolEncode(data.data(), 40, key.data(), 7, tool.data()), 42);
  EXPECT_EQ(lib, tool);
  EXPECT_EQ(lib, EncodeBytes(data, key));

  Bytes out1(42), out2(42);
  ASSERT_EQ(EasyDecodeEx_Bin(tool.data(), 42, key.data(), 7, out1.data()), 40);
  ASSERT_EQ(ToolDecode(lib.data(), 42, key.data(), 7, out2.data()), 40);
  EXPECT_EQ(Bytes(out1.begin(), out1.begin() + 40), data);
  // Compares all 42 bytes, so the two cleared bytes at the end must match too.
  EXPECT_EQ(out1, out2);
}

// Input and output are one buffer here. Encoding needs it enlarged by two bytes first: 33 bytes of
// data become a 35-byte payload.
TEST(Scrambler, WorksInPlace) {
  const Bytes data = RandomBytes(33, 4);
  const Bytes key = {'i', 'n', 0x00};
  Bytes buf = data;
  buf.resize(data.size() + 2);
  ASSERT_EQ(Encode(buf.data(), 33, key.data(), 3, buf.data()).length, 35);
  // EncodeBytes uses separate buffers, so this shows that overwriting the input does not disturb
  // the chain.
  EXPECT_EQ(buf, EncodeBytes(data, key));
  const Outcome o = Decode(buf.data(), 35, key.data(), 3, buf.data());
  ASSERT_EQ(o.status, Status::kOk);
  EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 33), data);
}

TEST(Scrambler, KeyOrderMatters) {
  const Bytes ab = {'a', 'b'}, ba = {'b', 'a'};
  const Bytes twoBytes = {0x01, 0x02};
  // Over two passes the second byte comes out as d1 ^ k2, because d0 and k1 cancel. Swapping the
  // key bytes therefore changes it, while the first byte, d0 ^ k1 ^ k2, stays the same.
  EXPECT_NE(EncodeBytes(twoBytes, ab), EncodeBytes(twoBytes, ba));
  // One data byte: the scrambled byte is the same, only the checksum differs.
  const Bytes one = EncodeBytes({0x01}, ab), other = EncodeBytes({0x01}, ba);
  EXPECT_EQ(one[0], other[0]);
  // The sum is d + (d ^ k1), so it depends on which key byte comes first.
  EXPECT_NE(Bytes(one.begin() + 1, one.end()), Bytes(other.begin() + 1, other.end()));
}

// The key is counted by its length, not up to a zero byte. A zero key byte still makes a pass of
// its own, so dropping one or two of them gives another payload.
TEST(Scrambler, ZeroKeyBytesCountOverTheFullLength) {
  const Bytes data = RandomBytes(8, 5);
  const Bytes longKey = {'k', 0x00, 0x00};
  const Bytes payload = EncodeBytes(data, longKey);
  EXPECT_NE(payload, EncodeBytes(data, {'k'}));
  EXPECT_NE(payload, EncodeBytes(data, {'k', 0x00}));
}

// The scrambled bytes and the key are unchanged, so the recomputed sum stays as it was while the
// stored one differs by one bit. The two can then never agree, whatever the data.
TEST(Scrambler, AChangedChecksumByteAlwaysFails) {
  for (uint32_t seed = 0; seed < 20; ++seed) {
    // Data lengths run from 1 to 20 and key lengths from 1 to 5.
    const Bytes data = RandomBytes(1 + seed, seed);
    const Bytes key = RandomBytes(1 + seed % 5, seed + 100);
    const Bytes payload = EncodeBytes(data, key);
    for (std::size_t pos : {payload.size() - 2, payload.size() - 1}) {
      for (int bit = 0; bit < 8; ++bit) {
        Bytes damaged = payload, out;
        damaged[pos] ^= uint8_t(1u << bit);
        EXPECT_EQ(DecodeBytes(damaged, key, &out).status, Status::kChecksumDiffers)
            << "seed " << seed << " pos " << pos << " bit " << bit;
      }
    }
  }
}

// The checksum is a plain 16-bit sum, not a seal: a damaged byte or a wrong
// key is caught only when the sums differ.  A flipped bit changes two
// neighbouring data bytes by the same power of two, and when one goes up
// while the other goes down the sum still agrees -- the decoder then returns
// other data with a success code.
TEST(Scrambler, SingleBitChangesFailOrGiveOtherDataAndManyStillPass) {
  // With a one-byte key there is a single pass to undo, so a flipped bit reaches at most two data
  // bytes. More passes would spread it further.
  const Bytes data = RandomBytes(32, 6);
  const Bytes key = {'s'};
  const Bytes payload = EncodeBytes(data, key);
  int passed = 0, total = 0;
  for (std::size_t pos = 0; pos < data.size(); ++pos) {
    for (int bit = 0; bit < 8; ++bit, ++total) {
      Bytes damaged = payload, out;
      damaged[pos] ^= uint8_t(1u << bit);
      const Outcome o = DecodeBytes(damaged, key, &out);
      if (o.status == Status::kOk) {
        ++passed;
        // For a fixed key, decoding maps different scrambled bytes to different data, so a flip
        // that passes must still show in the result.
        EXPECT_NE(Bytes(out.begin(), out.begin() + o.length), data);
      } else {
        EXPECT_EQ(o.status, Status::kChecksumDiffers);
      }
    }
  }
  // There are 32 * 8 = 256 flips. For random data about half of those that hit two bytes cancel in
  // the sum, so the bound of 51 leaves a wide margin.
  EXPECT_GT(passed, total / 5) << passed << " of " << total << " flips passed";
  // The last scrambled byte has no right neighbour: its 8 flips change one data byte, so the sum
  // always differs.
  EXPECT_LT(passed, total);
}

// A changed key byte alters the first byte recovered by its pass, and the passes undone after it
// are reversible, so the difference cannot vanish. Each of the 40 altered keys thus gives other
// data or a checksum error.
TEST(Scrambler, AnotherKeyFailsOrGivesOtherData) {
  const Bytes data = RandomBytes(20, 7);
  const Bytes key = {'r', 'i', 'g', 'h', 't'};
  const Bytes payload = EncodeBytes(data, key);
  for (std::size_t pos = 0; pos < key.size(); ++pos) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes other = key, out;
      other[pos] ^= uint8_t(1u << bit);
      const Outcome o = DecodeBytes(payload, other, &out);
      if (o.status == Status::kOk) {
        EXPECT_NE(Bytes(out.begin(), out.begin() + o.length), data);
      } else {
        EXPECT_EQ(o.status, Status::kChecksumDiffers);
      }
    }
  }
}

// Decode takes a payload with nothing but a checksum, although Encode refuses empty data and so
// never makes one. The sum over no bytes is 0, so 00 00 is the one such payload that passes.
TEST(Scrambler, TwoBytePayloadHoldsNoData) {
  const Bytes key = {'k'};
  Bytes out;
  const Outcome zero = DecodeBytes({0x00, 0x00}, key, &out);
  EXPECT_EQ(zero.status, Status::kOk);
  EXPECT_EQ(zero.length, 0);
  // DecodeBytes filled the buffer with 0xEE, so these zeros come from Decode.
  EXPECT_EQ(out, (Bytes{0, 0}));
  for (const Bytes& p : {Bytes{0x00, 0x01}, Bytes{0x01, 0x00}, Bytes{0xFF, 0xFF}}) {
    EXPECT_EQ(DecodeBytes(p, key, &out).status, Status::kChecksumDiffers);
  }
}

// A key copy that can never be made, to reach the out-of-memory branches.
class NoMemory : public Hooks {
 public:
  // Null is how the hook reports a failed allocation; Encode and Decode turn it into kNoMemory.
  std::unique_ptr<uint8_t[]> AllocateKeyCopy(std::size_t) override { return nullptr; }
};

// One call that must fail, with the status expected from the C++ functions and the number expected
// from each form.
struct FailureCase {
  // Also used as the test's name suffix, so it must be unique and made of letters and digits.
  const char* name;
  bool decode;
  int32_t len;       // data length (encode) or payload length (decode)
  // Passed on unchanged with a three-byte key, so it must not exceed 3.
  int32_t keyLen;
  // When false, a null output pointer is passed.
  bool withOutput;
  // kUnknownCapacity also runs the case through the form functions; another value is tried on
  // Encode or Decode alone.
  std::size_t capacity;
  bool noMemory;
  Status status;
  int32_t library;   // what EasyEncodeEx_Bin / EasyDecodeEx_Bin return
  int32_t tool;      // what ToolEncode / ToolDecode return
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ScramblerFailure : public ::testing::TestWithParam<FailureCase> {};

// Runs the case once through Encode or Decode, maps that one outcome to both forms' codes, then
// repeats it through the form functions where they can reach it.
TEST_P(ScramblerFailure, EachFormReportsItsCode) {
  const auto& c = GetParam();
  const Bytes key = {'k', 'e', 'y'};
  Bytes input = RandomBytes(8, 8);
  // Six data bytes make an 8-byte payload, matching the length of 8 in the decode rows.
  if (c.decode) input = EncodeBytes({1, 2, 3, 4, 5, 6}, key);
  // Index 7 is the low checksum byte, so the sums are sure to differ.
  if (c.status == Status::kChecksumDiffers) input[7] ^= 0x01;  // a checksum byte
  const Bytes untouched(16, 0xEE);
  Bytes out = untouched;
  // A null output is one of the arguments that must be refused.
  uint8_t* output = c.withOutput ? out.data() : nullptr;
  NoMemory noMemory;
  Hooks* hooks = c.noMemory ? &noMemory : nullptr;

  const Outcome o = c.decode
      ? Decode(input.data(), c.len, key.data(), c.keyLen, output, c.capacity, hooks)
      : Encode(input.data(), c.len, key.data(), c.keyLen, output, c.capacity, hooks);
  EXPECT_EQ(o.status, c.status);
  const FormCodes* forms[] = {&kLibraryForm, &kToolForm};
  const int32_t want[] = {c.library, c.tool};
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(c.decode ? DecodeResult(*forms[f], o) : EncodeResult(*forms[f], o), want[f]);
  }
  // Checked for encoding only: a decode has already overwritten the output by the time it finds a
  // wrong checksum.
  if (!c.decode) {
    EXPECT_EQ(out, untouched) << "a failed encode leaves the output alone";
  }

  // The calls below pass neither hooks nor a capacity, so rows that depend on either are left out.
  if (!c.noMemory && c.capacity == kUnknownCapacity) {  // reachable through the C interface
    Bytes out2 = untouched;
    uint8_t* output2 = c.withOutput ? out2.data() : nullptr;
    const int32_t r = c.decode
        ? EasyDecodeEx_Bin(input.data(), c.len, key.data(), c.keyLen, output2)
        : EasyEncodeEx_Bin(input.data(), c.len, key.data(), c.keyLen, output2);
    EXPECT_EQ(r, c.library);
    // Each call gets a fresh buffer, since a decode that fails on its checksum leaves its own
    // bytes behind.
    Bytes out3 = untouched;
    uint8_t* output3 = c.withOutput ? out3.data() : nullptr;
    const int32_t t = c.decode
        ? ToolDecode(input.data(), c.len, key.data(), c.keyLen, output3)
        : ToolEncode(input.data(), c.len, key.data(), c.keyLen, output3);
    EXPECT_EQ(t, c.tool);
  }
}

constexpr auto kAny = kUnknownCapacity;
constexpr auto kBad = Status::kBadArgument;

// The two capacity rows sit one below the limit: 5 where four data bytes need 6, and 7 for an
// 8-byte payload. The last two numbers are the library and tool codes. They differ for bad
// arguments and for encoding without memory, but agree for a decode without memory (0) and a wrong
// checksum (-2).
INSTANTIATE_TEST_SUITE_P(
    EveryCode, ScramblerFailure,
    ::testing::Values(
        FailureCase{"encodeEmptyData", false, 0, 3, true, kAny, false, kBad, -307, -2},
        FailureCase{"encodeNegativeLength", false, -1, 3, true, kAny, false, kBad, -307, -2},
        FailureCase{"encodeEmptyKey", false, 4, 0, true, kAny, false, kBad, -307, -2},
        FailureCase{"encodeNegativeKey", false, 4, -3, true, kAny, false, kBad, -307, -2},
        FailureCase{"encodeNoOutput", false, 4, 3, false, kAny, false, kBad, -307, -2},
        FailureCase{"encodeOutputTooSmall", false, 4, 3, true, 5, false, kBad, -307, -2},
        FailureCase{"encodeNoMemory", false, 4, 3, true, kAny, true, Status::kNoMemory, -303, -3},
        FailureCase{"decodeNoOutput", true, 8, 3, false, kAny, false, kBad, -307, -2},
        FailureCase{"decodeOneByte", true, 1, 3, true, kAny, false, kBad, -307, -2},
        FailureCase{"decodeEmpty", true, 0, 3, true, kAny, false, kBad, -307, -2},
        FailureCase{"decodeNegative", true, -8, 3, true, kAny, false, kBad, -307, -2},
        FailureCase{"decodeEmptyKey", true, 8, 0, true, kAny, false, kBad, -307, -2},
        FailureCase{"decodeOutputTooSmall", true, 8, 3, true, 7, false, kBad, -307, -2},
        FailureCase{"decodeNoMemory", true, 8, 3, true, kAny, true, Status::kNoMemory, 0, 0},
        FailureCase{"checksum", true, 8, 3, true, kAny, false, Status::kChecksumDiffers, -2, -2}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the steps a decode reports, for tracing callers.
class StepRecorder : public Hooks {
 public:
  // Kept in the order reported, so a test can compare the whole sequence.
  std::vector<DecodeStep> steps;
  void OnDecodeStep(DecodeStep s) override { steps.push_back(s); }
};

// A good decode reports two steps, a wrong checksum adds a third, and refused arguments report
// none.
TEST(Scrambler, ReportsDecodeStepsInOrder) {
  const Bytes key = {'k'};
  const Bytes payload = EncodeBytes({9, 8, 7}, key);
  Bytes out(payload.size());
  StepRecorder ok;
  // Three data bytes plus the checksum make the length of 5.
  Decode(payload.data(), 5, key.data(), 1, out.data(), out.size(), &ok);
  EXPECT_EQ(ok.steps, (std::vector{DecodeStep::kArgumentsChecked, DecodeStep::kKeyCopied}));

  StepRecorder bad;
  Bytes damaged = payload;
  // Index 4 is the last checksum byte, so decoding gets as far as the comparison and fails there.
  damaged[4] ^= 1;
  Decode(damaged.data(), 5, key.data(), 1, out.data(), out.size(), &bad);
  EXPECT_EQ(bad.steps, (std::vector{DecodeStep::kArgumentsChecked, DecodeStep::kKeyCopied,
                                    DecodeStep::kChecksumDiffers}));

  StepRecorder refused;
  // A payload length of 1 cannot hold a checksum and is refused before the first step is reported.
  Decode(payload.data(), 1, key.data(), 1, out.data(), out.size(), &refused);
  EXPECT_TRUE(refused.steps.empty());
}

// The key is handed out as a C string, so it must end in a zero byte and hold none before that. A
// zero inside would make strlen fall short of kUrlKeyLength.
TEST(Scrambler, UrlKeyIsOfferedAsText) {
  const char* key = getEncodeKeyContent();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(std::strlen(key), static_cast<std::size_t>(settings::kUrlKeyLength));
  EXPECT_EQ(std::memcmp(key, settings::kUrlKey, sizeof settings::kUrlKey), 0);
}

}  // namespace
}  // namespace scrambler
