// The fixed-buffer conversions against the text layer's string forms, which
// the batch front-end writes its records with: the same acceptance and the
// same units in, the same bytes out; and the buffer limits.
#include "utf8_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "utf_text.h"

namespace addr::text {
namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(DecodeUtf8Field, AcceptsAndDecodesAsTheTextLayer) {
  const std::string cases[] = {
      "",
      "Main Street 5",
      "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80",  // two, three and four bytes
      Bytes({0xef, 0xbf, 0xbf}),               // U+FFFF
      Bytes({0xf4, 0x8f, 0xbf, 0xbf}),         // U+10FFFF
      Bytes({0xf4, 0x90, 0x80, 0x80}),         // past U+10FFFF
      Bytes({0xed, 0xa0, 0x80}),               // an encoded surrogate
      Bytes({0xc0, 0xaf}),                     // overlong
      Bytes({0xe0, 0x80, 0xaf}),               // overlong
      Bytes({0xf0, 0x80, 0x80, 0xaf}),         // overlong
      Bytes({0xe4, 0xb8}),                     // cut short
      Bytes({0x80}),                           // a lone continuation
      Bytes({0xff}),
      Bytes({0xf8, 0x88, 0x80, 0x80, 0x80}),   // five bytes
  };
  for (const std::string& in : cases) {
    std::u16string want;
    const bool valid = addrnorm::Utf8ToUtf16(in, want);
    char16_t out[64];
    std::size_t units = 99;
    const FieldStatus status = DecodeUtf8Field(in, out, units);
    EXPECT_EQ(status == FieldStatus::kOk, valid) << in;
    if (valid) EXPECT_EQ(std::u16string(out, units), want) << in;
    if (valid) EXPECT_EQ(out[units], 0);
    if (!valid) EXPECT_EQ(units, 0u);
  }
}

// Random bytes, mostly near the edges of the sequence rules.
TEST(DecodeUtf8Field, AgreesWithTheTextLayerOnRandomBytes) {
  const int interesting[] = {0x00, 0x41, 0x7f, 0x80, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf, 0xe0,
                             0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff, 0x9f, 0xa0, 0x8f, 0x90};
  std::uint32_t x = 12345;
  for (int round = 0; round < 200000; ++round) {
    std::string in;
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    const int n = static_cast<int>(x % 7);
    for (int i = 0; i < n; ++i) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      in.push_back(static_cast<char>(interesting[x % std::size(interesting)]));
    }
    std::u16string want;
    const bool valid = addrnorm::Utf8ToUtf16(in, want) && in.find('\0') == std::string::npos;
    char16_t out[16];
    std::size_t units = 0;
    const FieldStatus status = DecodeUtf8Field(in, out, units);
    ASSERT_EQ(status == FieldStatus::kOk, valid) << round;
    if (valid) ASSERT_EQ(std::u16string(out, units), want) << round;
  }
}

TEST(DecodeUtf8Field, RefusesNulBytesAndTextsThatDoNotFit) {
  char16_t out[4];
  std::size_t units = 0;
  EXPECT_EQ(DecodeUtf8Field(std::string_view("a\0b", 3), out, units), FieldStatus::kInvalid);
  EXPECT_EQ(DecodeUtf8Field("abc", out, units), FieldStatus::kOk);  // three and the terminator
  EXPECT_EQ(units, 3u);
  EXPECT_EQ(DecodeUtf8Field("abcd", out, units), FieldStatus::kTooLong);
  // A four-byte sequence is two units.
  EXPECT_EQ(DecodeUtf8Field("a\xf0\x9f\x98\x80", out, units), FieldStatus::kOk);
  EXPECT_EQ(DecodeUtf8Field("ab\xf0\x9f\x98\x80", out, units), FieldStatus::kTooLong);
  EXPECT_EQ(DecodeUtf8Field("", std::span<char16_t>(), units), FieldStatus::kTooLong);
}

// Exact room: the block paths, which store more than they keep, must stop
// short of the end of the caller's buffer.
TEST(DecodeUtf8Field, WritesNothingPastAnExactRoom) {
  for (const std::string unit : {"a", "\xe4\xb8\xad", "\xc3\xa9"}) {
    for (std::size_t n = 0; n < 40; ++n) {
      std::string in;
      for (std::size_t i = 0; i < n; ++i) in += unit;
      std::vector<char16_t> room(n + 1 + 32, u'#');
      std::size_t units = 0;
      ASSERT_EQ(DecodeUtf8Field(in, std::span(room.data(), n + 1), units), FieldStatus::kOk);
      EXPECT_EQ(units, n);
      for (std::size_t i = n + 1; i < room.size(); ++i) ASSERT_EQ(room[i], u'#') << n;
    }
  }
}

TEST(EncodeUtf8, WritesNothingPastAnExactRoom) {
  for (const char16_t unit : {u'a', u'\u4e2d', u'\u00e9'}) {
    for (std::size_t n = 0; n < 40; ++n) {
      const std::u16string in(n, unit);
      std::string want;
      addrnorm::AppendUtf8(in, want);
      std::vector<char> room(want.size() + 1 + 32, '#');
      std::size_t bytes = 0;
      ASSERT_TRUE(EncodeUtf8(in, std::span(room.data(), want.size() + 1), bytes));
      EXPECT_EQ(std::string(room.data(), bytes), want);
      for (std::size_t i = want.size() + 1; i < room.size(); ++i) ASSERT_EQ(room[i], '#') << n;
    }
  }
}

TEST(EncodeUtf8, WritesTheBytesOfTheTextLayer) {
  const std::u16string cases[] = {
      u"",
      u"1600 Main Street, Springfield",
      u"\u00e9\u4e2d\U0001F600\uffff",
      std::u16string(1, char16_t(0xD83D)),              // a high half alone
      std::u16string(1, char16_t(0xDE00)) + u"x",       // a low half alone
      std::u16string{char16_t(0xDE00), char16_t(0xD83D)},  // the halves the wrong way round
      std::u16string(1023, u'\u5927'),
  };
  for (const std::u16string& in : cases) {
    std::string want;
    addrnorm::AppendUtf8(in, want);
    std::vector<char> out(3 * in.size() + 1, '#');
    std::size_t bytes = 0;
    ASSERT_TRUE(EncodeUtf8(in, out, bytes));
    EXPECT_EQ(std::string(out.data(), bytes), want);
    EXPECT_EQ(out[bytes], 0);
  }
}

TEST(EncodeUtf8, RefusesARoomTooSmallAndLeavesAnEmptyText) {
  std::size_t bytes = 7;
  char out[4] = {'#', '#', '#', '#'};
  EXPECT_TRUE(EncodeUtf8(u"abc", out, bytes));
  EXPECT_EQ(bytes, 3u);
  EXPECT_FALSE(EncodeUtf8(u"abcd", out, bytes));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(bytes, 0u);
  EXPECT_FALSE(EncodeUtf8(u"a\u00e9\u00e9", out, bytes));  // 5 bytes
  EXPECT_FALSE(EncodeUtf8(u"", std::span<char>(), bytes));
}

}  // namespace
}  // namespace addr::text
