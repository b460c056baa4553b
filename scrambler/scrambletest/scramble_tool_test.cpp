/*
 * Drives RunScrambleTest in-process and checks the trace it writes and the exit status it returns.
 * ResponseHex builds a payload as a server would send it, the fixture's Write stores that payload
 * and the key in a fresh temporary directory, and Run collects the trace through a temporary
 * stream. The tests then search the trace for expected text. They pin down the size limit of the
 * work buffer and the masking of key bytes.
 */
#include "scramble_tool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "scrambler/rc4.h"
#include "scrambler/scrambler.h"
#include "scrambler/settings.h"

namespace scrambler {
namespace {

class ScrambleToolTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in place, so the pattern has to be a writable array. If it fails, the
  // fatal assertion keeps the test body from running without a directory.
  void SetUp() override {
    char pattern[] = "/tmp/scrambletestXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string Write(const std::string& name, const std::string& contents) {
    const std::string path = dir_ + "/" + name;
    // The stream is a temporary that is closed at the end of this statement, so the contents are
    // on file before the tool opens the path. Binary mode keeps NUL and 0xFF bytes as they are.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  // Runs the tool and returns its output; *status gets the exit status.
  std::string Run(std::vector<std::string> args, int* status) {
    // The pointers refer to the strings in args, which is a by-value parameter and so outlives the
    // call. No null pointer ends the array; argc alone bounds it.
    std::vector<const char*> argv = {"scrambletest"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::FILE* out = std::tmpfile();
    *status = RunScrambleTest(static_cast<int>(argv.size()), argv.data(), out);
    std::string text;
    // The stream was just written, so it has to be repositioned before it may be read.
    std::rewind(out);
    // c is an int so that a 0xFF byte in the trace is not taken for EOF.
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
  }

  std::string dir_;
};

// A server response: data under both RC4 layers, scrambled with the
// little-endian UTF-16 bytes of the key.
std::string ResponseHex(std::vector<uint8_t> data, const std::vector<uint8_t>& keyLE) {
  _RC4_KEY a, b;
  EXPECT_TRUE(rc4::Init(settings::kResponseKeyA, settings::kResponseKeyALength, &a));
  EXPECT_TRUE(rc4::Init(settings::kResponseKeyB, settings::kResponseKeyBLength, &b));
  // The decoder removes B first, although B goes on first here. That works because both layers are
  // XOR with a keystream from a fresh state, and XOR gives the same bytes in either order.
  EXPECT_TRUE(rc4::Works(data.data(), static_cast<int32_t>(data.size()), &b));
  EXPECT_TRUE(rc4::Works(data.data(), static_cast<int32_t>(data.size()), &a));
  std::vector<uint8_t> payload(data.size() + 2);
  EXPECT_EQ(ToolEncode(data.data(), static_cast<int32_t>(data.size()), keyLE.data(),
                       static_cast<int32_t>(keyLE.size()), payload.data()),
            static_cast<int32_t>(payload.size()));
  std::string hex;
  char pair[3];
  for (uint8_t v : payload) {
    std::snprintf(pair, sizeof pair, "%02X", v);
    hex += pair;
  }
  return hex;
}

// The work buffer holds 4000 bytes: a 4000-byte payload is decoded (and its
// text view stops at the buffer's end), a longer one is refused before its
// hex dump and before the decoder writes anything -- the trace then ends like
// a missing output buffer, with result -2 and no "easydecode bin" line.
TEST_F(ScrambleToolTest, RefusesResponsesLongerThanTheWorkBuffer) {
  const std::vector<uint8_t> keyLE = {'k', 0};
  // The length is given because the string holds NUL bytes. FE FF is the big-endian byte order
  // mark, so the file stores 'k' as 00 6B while keyLE has 6B 00.
  const std::string key = Write("key.bin", std::string("\xFE\xFF\0k", 4));
  struct Case {
    std::size_t dataLen;
    std::string result;
    bool decoded;
  };
  // The payload is two bytes longer than the data: 3998 + 2 = 4000 just fits, 3999 + 2 = 4001 does
  // not.
  for (const Case& c : {Case{3998, "\r\nrtnLeng =3998\r\n", true},
                        Case{3999, "\r\nrtnLeng =-2\r\n", false}}) {
    const std::string data = Write("resp.txt", ResponseHex(std::vector<uint8_t>(c.dataLen, 'A'), keyLE));
    int status = 0;
    const std::string out = Run({"decode", data, key}, &status);
    // The status is 1 for the decoded response as well as the refused one, so the trace text has
    // to tell them apart.
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find(c.result), std::string::npos) << c.dataLen;
    EXPECT_EQ(out.find("easydecode bin 1") != std::string::npos, c.decoded) << c.dataLen;
    EXPECT_EQ(out.find(" step 5") != std::string::npos, c.decoded) << c.dataLen;
    if (!c.decoded) {
      EXPECT_NE(out.find("response of 4001 bytes does not fit"), std::string::npos);
      // A hex dump of 4001 bytes would alone take 8002 characters.
      EXPECT_LT(out.size(), 1000u) << "no dump of the refused response";
    }
  }
}

TEST_F(ScrambleToolTest, NeverShowsKeyBytes) {
  // The file has 14 bytes: a two-byte mark and six UTF-16 units. The 12 key bytes left give the
  // expected size of 12 and, at two hex digits a byte, 24 asterisks.
  const std::string key = Write("key.bin", std::string("\xFE\xFF\0S\0E\0C\0R\0E\0T", 14));
  const std::string data = Write("resp.txt", ResponseHex({'h', 0, 'i', 0}, {'S', 0, 'E', 0, 'C', 0, 'R', 0, 'E', 0, 'T', 0}));
  int status = 0;
  const std::string out = Run({"decode", data, key}, &status);
  const std::string hidden(24, '*');
  EXPECT_NE(out.find("nKeyFileSize=12\r\n" + hidden + "\r\ndecode 6"), std::string::npos);
  EXPECT_NE(out.find("\r\n" + hidden + "\r\nEasyEncodeEx_Bin key leng=12\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\n step 5"), std::string::npos) << "the key itself was used";
  // The start of the key in little-endian and in big-endian order, then the whole word as
  // single-byte characters.
  for (const char* keyHex : {"530045004300", "005300450043", "534543524554"}) {
    EXPECT_EQ(out.find(keyHex), std::string::npos) << keyHex;
  }

  const std::string encoded = Run({"encode", "0102"}, &status);
  EXPECT_NE(encoded.find("key leng=" + std::to_string(settings::kUrlKeyLength) + "\r\n" +
                         std::string(2 * settings::kUrlKeyLength, '*') + "\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace scrambler
