/*
 * Checks the token commands through RunTokenTool with a fixed clock, so that no result depends on
 * when the tests run. Expected tokens come from Payload, which calls the scrambler directly with
 * the token key; Stamp writes times by hand so that tokens of any age can be made. The tests cover
 * the stamp format, the acceptance window, the empty output on failure and the size limit shared
 * by encoding and decoding.
 */
#include "token_tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scrambler/scrambler.h"
#include "scrambler/settings.h"

namespace scrambler {
namespace {

// Ten decimal digits, so the packed stamp is 17 00 00 00 00.
constexpr int32_t kNow = 1700000000;

std::string Vlsubl(std::vector<std::string> args, int32_t now = kNow) {
  std::vector<const char*> argv = {"vlsubl"};
  for (const auto& a : args) argv.push_back(a.c_str());
  return RunTokenTool(static_cast<int>(argv.size()), argv.data(), now);
}

// Upper-case like the tool's own output, so the two can be compared as strings.
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char pair[3];
  for (uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    out += pair;
  }
  return out;
}

// A payload made directly with the scrambler and the token key.
std::string Payload(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(data.size() + 2);
  EXPECT_EQ(Encode(data.data(), static_cast<int32_t>(data.size()), settings::kTokenKey,
                   settings::kTokenKeyLength, out.data())
                .status,
            Status::kOk);
  return Hex(out);
}

std::string Stamp(int64_t seconds) {
  char text[24];
  // Zero-padded to ten digits, which become exactly five stamp bytes.
  std::snprintf(text, sizeof text, "%010lld", static_cast<long long>(seconds));
  return text;
}

TEST(TokenTool, EncodeScramblesWithTheTokenKey) {
  EXPECT_EQ(Vlsubl({"encode", "0A0B0C"}), Payload({0x0A, 0x0B, 0x0C}));
  // Lower-case input gives the same token, and decoding prints upper case.
  EXPECT_EQ(Vlsubl({"encode", "0a0b0c"}), Payload({0x0A, 0x0B, 0x0C}));
  EXPECT_EQ(Vlsubl({"decode", Payload({0x0A, 0x0B, 0x0C})}), "0A0B0C");
}

TEST(TokenTool, TheStampIsPackedDecimalInFront) {
  EXPECT_EQ(Vlsubl({"encodet", "0A0B0C"}), Payload({0x17, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x0B, 0x0C}));
  // 42 is padded to "0000000042", so the digits land in the last stamp byte as 0x42, not 0x2A.
  EXPECT_EQ(Vlsubl({"encodet", "0A0B0C"}, 42), Payload({0x00, 0x00, 0x00, 0x00, 0x42, 0x0A, 0x0B, 0x0C}));
  // The lone digit makes eleven with the stamp; it forms no whole byte and is dropped, leaving a
  // token of the stamp alone.
  EXPECT_EQ(Vlsubl({"encodet", "A"}), Payload({0x17, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Vlsubl({"decode", Vlsubl({"encodet", "0A0B0C"})}), "17000000000A0B0C");
}

TEST(TokenTool, DecodetAcceptsTokensWithin7200SecondsEitherWay) {
  const std::string data = "C0FFEE";
  struct Case {
    int64_t age;  // reader's clock minus the stamp
    bool fresh;
  };
  // Both limits are inclusive, and a negative age is a stamp ahead of the reader's clock.
  const Case cases[] = {{0, true},      {7200, true},      {-7200, true},  {7201, false},
                        {-7201, false}, {1000000, false}, {-999999, false}};
  for (const auto& c : cases) {
    // Plain encode with a handwritten stamp sets the age: 7200 gives the stamp 1699992800, still
    // accepted at kNow.
    const std::string token = Vlsubl({"encode", Stamp(kNow - c.age) + data});
    EXPECT_EQ(Vlsubl({"decodet", token}), c.fresh ? data : "") << "age " << c.age;
  }
}

TEST(TokenTool, DecodetReadsTheStampAsDecimalDigits) {
  // Bytes that are no packed decimal end the number at the first hex letter.
  const std::string data = "01";
  const std::string letters = Payload({0x17, 0x0A, 0x00, 0x00, 0x00, 0x01});
  // Read as 170, the stamp is 1699999830 seconds old at kNow, far outside the window. With the
  // clock at 170 the age is 0 and the data byte comes out.
  EXPECT_EQ(Vlsubl({"decodet", letters}), "");
  EXPECT_EQ(Vlsubl({"decodet", letters}, 170), "01");  // "170A000000" reads as 170
  // Ten digits above the 32-bit range stay out of the window.
  EXPECT_EQ(Vlsubl({"decodet", Payload({0x99, 0x99, 0x99, 0x99, 0x99, 0x01})}, INT32_MAX), "");
}

TEST(TokenTool, PrintsNothingOnFailure) {
  // This token decodes without error, but nothing follows its five stamp bytes, so the output is
  // as empty as on a failure.
  const std::string stampOnly = Vlsubl({"encodet", "A"});
  const std::string good = Payload({1, 2, 3});
  std::string damaged = good;
  // Picks a digit that differs from the present one, so the token is sure to change.
  damaged[damaged.size() - 1] = damaged.back() == '0' ? '1' : '0';  // a checksum digit
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"encode"},
      {"encode", ""},
      {"encode", "A"},
      {"ENCODE", "0A0B0C"},
      {"", "0A0B0C"},
      {"decode", ""},
      {"decode", "A"},
      {"decode", "0000"},  // a valid payload of no data
      {"decode", damaged},
      {"decodet", good},   // three bytes: too short for a stamp
      {"decodet", stampOnly},
      {"encodet", ""},
  };
  for (const auto& args : cases) {
    std::string joined;
    // The quotes make empty arguments visible in a failure message.
    for (const auto& a : args) joined += "'" + a + "' ";
    EXPECT_EQ(Vlsubl(args), "") << joined;
  }
}

TEST(TokenTool, RefusesPayloadsLongerThanItsBuffer) {
  const std::vector<uint8_t> fits(3998, 0x5A), tooLong(3999, 0x5A);
  EXPECT_EQ(Vlsubl({"decode", Payload(fits)}), Hex(fits));
  // Payload has to make this token, since the tool's own encode refuses data of this length.
  EXPECT_EQ(Vlsubl({"decode", Payload(tooLong)}), "");
}

TEST(TokenTool, EncodesOnlyWhatDecodeCanReadBack) {
  const std::vector<uint8_t> fits(3998, 0x5A), tooLong(3999, 0x5A);
  // 3998 data bytes and the two the scrambler adds fill the 4000-byte buffer exactly.
  EXPECT_EQ(Vlsubl({"encode", Hex(fits)}), Payload(fits));
  EXPECT_EQ(Vlsubl({"decode", Vlsubl({"encode", Hex(fits)})}), Hex(fits));
  EXPECT_EQ(Vlsubl({"encode", Hex(tooLong)}), "");
  // The stamp takes five bytes of the same room.
  const std::vector<uint8_t> timedFits(3993, 0x5A), timedTooLong(3994, 0x5A);
  // 5 + 3993 + 2 = 4000 is the largest timed token; one more data byte makes 4001 and gives empty
  // output.
  EXPECT_EQ(Vlsubl({"decodet", Vlsubl({"encodet", Hex(timedFits)})}), Hex(timedFits));
  EXPECT_EQ(Vlsubl({"encodet", Hex(timedTooLong)}), "");
}

// Arguments after the hex text are not joined to it: the token holds 0A alone.
TEST(TokenTool, IgnoresFurtherArguments) {
  EXPECT_EQ(Vlsubl({"encode", "0A", "0B"}), Payload({0x0A}));
}

}  // namespace
}  // namespace scrambler
