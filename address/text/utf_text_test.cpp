// The one-pass conversions against utf8cpp's, over strings that put every
// kind of unit at every offset of the eight- and sixteen-unit blocks.
#include "utf_text.h"

#include <gtest/gtest.h>
#include <utf8cpp/utf8.h>

#include <cstdio>
#include <iterator>
#include <random>

namespace addrnorm {
namespace {

// The unit-at-a-time writing the fast paths must match (utfcpp encodes):
// plain, or for JSON, which escapes what it must and keeps a lone surrogate
// as its escape.
std::string Reference(std::u16string_view in, bool json) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      if (!json) {
        c = 0xFFFD;
      } else {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
        out += escape;
        continue;
      }
    }
    std::string utf8, quoted;
    utf8::unchecked::append(c, std::back_inserter(utf8));
    if (!json) {
      out += utf8;
      continue;
    }
    AppendJsonEscaped(utf8, quoted);
    out += quoted.substr(1, quoted.size() - 2);
  }
  return out;
}
std::string ReferenceUtf8(std::u16string_view in) { return Reference(in, false); }
std::string ReferenceJson(std::u16string_view in) { return Reference(in, true); }

// Mostly ASCII with the escaped characters and some of every other kind;
// or, `wide`, mostly units of three UTF-8 bytes (the runs that Korean,
// Japanese and Chinese text make) with the others between them.
std::u16string RandomUnits(std::mt19937& rng, size_t n, bool wide = false) {
  static constexpr char16_t kUnits[] = {u'a', u'Z', u'0', u' ', u'\t', u'\n', u'\r', u'\\', u'"',
                                        0x01,  0x1F,  0x7F,  0x80,  0xE9,  0x7FF, 0x800, 0xAC00,
                                        0xD83D, 0xDE00, 0xFFFD, 0xFFFF};
  static constexpr char16_t kWide[] = {0x800,  0xFFF,  0x1000, 0x4E00, 0x9FA5, 0xAC00,
                                       0xD7A3, 0xD7FF, 0xE000, 0xFF11, 0xFFFD, 0xFFFF};
  std::uniform_int_distribution<size_t> ascii(0, 9), pick(0, std::size(kUnits) - 1),
      pick_wide(0, std::size(kWide) - 1);
  std::u16string s;
  for (size_t i = 0; i < n; ++i) {
    const size_t kind = ascii(rng);
    if (wide) {
      s.push_back(kind < 8 ? kWide[pick_wide(rng)] : kUnits[pick(rng)]);
    } else {
      s.push_back(kind < 7 ? static_cast<char16_t>(u'a' + ascii(rng)) : kUnits[pick(rng)]);
    }
  }
  return s;
}

TEST(UtfText, EscapedWritingMatchesTheUnitAtATimeWriting) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 3000; ++round) {
    const std::u16string s = RandomUnits(rng, round % 70, round % 2 == 1);
    const std::string utf8 = ReferenceUtf8(s);
    std::string tsv_expected, json_expected;
    AppendTsvText(utf8, tsv_expected);
    json_expected = ReferenceJson(s);

    std::string plain = "<", tsv = "<", json = "<";
    AppendUtf8(s, plain);
    AppendUtf8TsvEscaped(s, tsv);
    AppendUtf8JsonEscaped(s, json);
    ASSERT_EQ(plain, "<" + utf8) << round;
    ASSERT_EQ(tsv, "<" + tsv_expected) << round;
    ASSERT_EQ(json, "<" + json_expected) << round;
  }
}

TEST(UtfText, OnePassDecodingMatchesUtf8cpp) {
  std::mt19937 rng(777);
  std::u16string out = u"left over from an earlier line";
  for (int round = 0; round < 3000; ++round) {
    const std::string utf8 = ReferenceUtf8(RandomUnits(rng, round % 70, round % 2 == 1));
    std::u16string expected;
    utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(expected));
    ASSERT_TRUE(Utf8ToUtf16(utf8, out)) << round;
    ASSERT_EQ(out, expected) << round;
  }
  struct Bad {
    const char* text;
  } bad[] = {{"\xff"}, {"abc\xc3"}, {"\xed\xa0\x80"}, {"\xc0\xaf"}, {"\xf4\x90\x80\x80"},
             {"0123456789abcdef\x80"}};
  for (const Bad& b : bad) EXPECT_FALSE(Utf8ToUtf16(b.text, out)) << b.text;
}

// Lenient decoding replaces as utfcpp's replace_invalid does: bytes near the
// edges of the sequence rules (cut sequences, overlong forms, encoded
// surrogates, past U+10FFFF, stray continuation bytes), with ASCII runs long
// enough to take the block paths in between.
TEST(UtfText, LenientDecodingReplacesAsUtf8cpp) {
  const int interesting[] = {0x41, 0x7f, 0x80, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xed,
                             0xef, 0xf0, 0xf4, 0xf5, 0xf8, 0xff, 0x9f, 0xa0, 0x8f, 0x90};
  std::mt19937 rng(2027);
  std::u16string out = u"left over";
  for (int round = 0; round < 100000; ++round) {
    std::string in;
    const int n = static_cast<int>(rng() % 9);
    for (int i = 0; i < n; ++i) {
      if (rng() % 8 == 0) in.append(rng() % 20, 'x');
      in.push_back(static_cast<char>(interesting[rng() % std::size(interesting)]));
    }
    std::string replaced;
    utf8::replace_invalid(in.begin(), in.end(), std::back_inserter(replaced));
    std::u16string expected;
    utf8::utf8to16(replaced.begin(), replaced.end(), std::back_inserter(expected));
    ASSERT_TRUE(Utf8ToUtf16(in, out, Utf8Errors::kReplace)) << round;
    ASSERT_EQ(out, expected) << round;
    ASSERT_EQ(Utf8ToUtf16(in, out), utf8::is_valid(in.begin(), in.end())) << round;
    std::string json, want = "\"";
    AppendJsonText(in, json);
    AppendJsonEscaped(replaced, want);
    want.erase(0, 1);
    ASSERT_EQ(json, want) << round;
  }
}

TEST(UtfText, BytesInJsonComeBackExactly) {
  // Each byte outside valid UTF-8 as \udcXX: Python reads the bytes back
  // with json.loads(s).encode("utf-8", "surrogateescape").
  struct Case {
    std::string_view bytes;
    const char* json;
  } cases[] = {
      {"plain \"q\" \xc3\xa9", "\"plain \\\"q\\\" \xc3\xa9\""},
      {"a\xff\tb", "\"a\\udcff\\tb\""},
      {"\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},  // an encoded surrogate: three bytes
      {"\xe4\xb8", "\"\\udce4\\udcb8\""},              // a character cut at its end
      {"\xc3\xa9\x80", "\"\xc3\xa9\\udc80\""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendJsonBytes(c.bytes, out);
    EXPECT_EQ(out, c.json) << c.json;
  }
}

TEST(UtfText, MessagesCarryNoControlCharacters) {
  struct Case {
    std::string_view in;
    bool keep_line_feeds;
    const char* out;
  } cases[] = {
      {"\x1b[31mred\x7f", false, "\\x1b[31mred\\x7f"},
      {"two\nlines\r", true, "two\nlines\\x0d"},
      {"two\nlines", false, "two\\x0alines"},
      {"c1 \xc2\x9b and \xc2\xa0 \xea\xb0\x80", false, "c1 \\u009b and \xc2\xa0 \xea\xb0\x80"},
      {"bad \xff\xc3", false, "bad \\xff\\xc3"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendPrintable(c.in, out, c.keep_line_feeds);
    EXPECT_EQ(out, c.out) << c.out;
  }
}

}  // namespace
}  // namespace addrnorm
