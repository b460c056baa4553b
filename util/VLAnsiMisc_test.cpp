/*
 * Checks the static helpers of VLAnsiMisc: query and list parsing, quoting, file names, memory
 * search, line reading, files, JSON, UTF-8 and hex. Tests that repeat one kind of call walk a
 * local table of inputs and expected results, and many stream the input so that a failure names
 * its row. Returned strings are turned into std::string before they are compared. Buffers the
 * helpers allocate are released in the test, by the matching Free call where it uses one and
 * otherwise by delete[]. Tests that need a directory of their own run on a fixture that makes one
 * and removes it again.
 */
#include "util/VLAnsiMisc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "test_text.h"

namespace {

// Copies the text into a std::string, so comparisons look at characters and the result stays valid
// after the temporary VLCStringA is gone.
std::string S(const VLCStringA& s) { return s.GetBuffer(); }

TEST(VLAnsiMisc, GetQueryString) {
  struct Case { const char* query; int length; const char* key; const char* value; };
  // Names match without regard to case and the first match wins, so "b" gives 2 although "B=3"
  // follows. Blanks around a piece and around its name are dropped, but those after the '=' stay:
  // " b = 2 " gives " 2". A piece that starts with '=' has no name and is passed over, so even an
  // empty key finds nothing.
  const Case cases[] = {
      {"a=1&b=2&B=3", 11, "b", "2"},
      {"a=1&b=2&B=3", 11, "c", ""},
      {"a=1&b=2&B=3", 11, "A", "1"},
      {"username=x", 10, "user", ""},
      {"a=1& b = 2 ", 11, "b", " 2"},
      {"&&a=1&&", 7, "a", "1"},
      {"=1&a=", 5, "a", ""},
      {"=1&a=x", 6, "", ""},
      {"k=v=w", 5, "k", "v=w"},
      {"novalue&k=1", 11, "novalue", ""},
      {"a=1&b=2", 5, "b", ""},   // the length cuts the query: "a=1&b"
      {"a=1&b=2", 7, "b", "2"},
      {"a=1&b=2", 100, "b", "2"},  // the text ends before the length
      {"a=1", 0, "a", ""},
      {"a=1", -5, "a", ""},
      {"a=1", 3, nullptr, ""},
      {nullptr, 3, "a", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S(VLAnsiMisc::GetQueryString(c.query, c.length, c.key)), c.value)
        << (c.query ? c.query : "(null)") << " " << c.length << " " << (c.key ? c.key : "(null)");
}

TEST(VLAnsiMisc, GetQueryStringReadsAtMost2048Bytes) {
  std::string query(2040, 'x');
  query += "&k=123456";
  // The filler takes 2040 bytes and "&k=" three more, which leaves 2048 - 2043 = 5 bytes for the
  // value, so the 6 is cut off.
  EXPECT_EQ(S(VLAnsiMisc::GetQueryString(query.c_str(), static_cast<int>(query.size()), "k")), "12345");
  query = std::string(3000, 'x') + "&k=1";
  // Here the whole pair lies behind the limit, so the key isn't found at all.
  EXPECT_EQ(S(VLAnsiMisc::GetQueryString(query.c_str(), static_cast<int>(query.size()), "k")), "");
}

TEST(VLAnsiMisc, SortDQStringAndSortDQ) {
  struct Case { const char* text; const char* sorted; };
  // A piece without digits counts as 0, which is where the leading 0 of the first row comes from.
  // Empty and blank pieces are dropped instead, so " , ," gives an empty text rather than "0".
  const Case cases[] = {
      {"3, 1,2,,3, x", "0,1,2,3"}, {"", ""}, {" , ,", ""}, {"5", "5"}, {"-1,-7,-1, 12 ", "-7,-1,12"},
  };
  for (const Case& c : cases) EXPECT_EQ(S(VLAnsiMisc::SortDQString(c.text)), c.sorted) << c.text;
  std::deque<int> q{4, 1, 4, -2, 1};
  VLAnsiMisc::SortDQ(q);
  EXPECT_EQ(q, (std::deque<int>{-2, 1, 4}));
}

TEST(VLAnsiMisc, NumbersFromText) {
  EXPECT_EQ(VLAnsiMisc::VLCStringA2Value("ff", 16), 255u);
  EXPECT_EQ(VLAnsiMisc::VLCStringA2Value("0x10", 16), 16u);
  EXPECT_EQ(VLAnsiMisc::VLCStringA2Value("  42abc", 10), 42u);
  // Relies on a 64-bit unsigned long: the value is parsed whole and then cut to its low 32 bits.
  // With a 32-bit long, strtoul would stop at its maximum and this line would fail.
  EXPECT_EQ(VLAnsiMisc::VLCStringA2Value("123456789012", 10), static_cast<uint32_t>(123456789012ull));
  EXPECT_EQ(VLAnsiMisc::VLCStringA2Value("zz", 10), 0u);
  EXPECT_EQ(VLAnsiMisc::GetTotalV("ab"), 195u);
  // The byte is -1 as a signed char, and adding it to an unsigned 0 wraps around to 0xFFFFFFFF.
  EXPECT_EQ(VLAnsiMisc::GetTotalV("\xFF"), 0xFFFFFFFFu);  // bytes count as signed
  EXPECT_EQ(VLAnsiMisc::GetTotalV(""), 0u);
  EXPECT_EQ(VLAnsiMisc::VLMin(3, -4), -4);
  EXPECT_EQ(VLAnsiMisc::VLMax(3, -4), 3);
}

TEST(VLAnsiMisc, AngleTransform) {
  const int angles[] = {0, 45, 90, 180, 270, 360, -90};
  const int asInt[] = {0, 0, 90, 180, 270, 0, 0};
  const unsigned long asLong[] = {0, 0, 9000, 18000, 27000, 0, 0};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(VLAnsiMisc::AngleTransform(angles[i]), asInt[i]);
    // The cast picks the unsigned long overload, which returns hundredths (90 gives 9000). -90
    // becomes a huge unsigned number there and so falls to 0 like other unlisted angles.
    EXPECT_EQ(VLAnsiMisc::AngleTransform(static_cast<unsigned long>(angles[i])), asLong[i]);
  }
}

TEST(VLAnsiMisc, QuotingAndSafeFileNames) {
  EXPECT_EQ(S(VLAnsiMisc::ConvertWChars2Hex_UTF8("  it's ")), "'it''s'");
  EXPECT_EQ(S(VLAnsiMisc::ConvertWChars2Hex_UTF8("   ")), "''");
  // Each of the two apostrophes is doubled and the result is wrapped in two more, which makes six.
  EXPECT_EQ(S(VLAnsiMisc::ConvertWChars2Hex_UTF8("''")), "''''''");
  EXPECT_EQ(S(VLAnsiMisc::ConvertWChars2Hex_UTF8("a\tb")), "'a\tb'");

  struct Case { const char* name; const char* safe; };
  // Rows such as ".\./x" need the repeated removal: the first pass takes out both slashes and
  // leaves "..x", and only the second pass finds the new "..".
  const Case cases[] = {
      {"../a/b.txt", "ab.txt"}, {"..\\..\\etc\\passwd", "etcpasswd"}, {"plain.jpg", "plain.jpg"},
      {"./.", ""},  // a single pass would leave ".."
      {".\\./x", "x"}, {"....//", ""}, {"a..b", "ab"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(S(VLAnsiMisc::GetSaveURLFileName(c.name)), c.safe) << c.name;
}

TEST(VLAnsiMisc, GetCStrBufferA) {
  char* copy = VLAnsiMisc::GetCStrBufferA("abc");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "abc");
  EXPECT_EQ(copy[4], 0);  // length + 2 bytes
  VLAnsiMisc::FreeGetCStrBufferA(copy);
  VLAnsiMisc::FreeGetCStrBufferA(nullptr);
}

TEST(VLAnsiMisc, GenerateUuIDCarriesItsOwnCheckBytes) {
  // The seed fixes only the four bytes drawn from rand(). Two others come from the clock, so the
  // test checks how the bytes relate and never compares a whole id.
  std::srand(7);
  for (int round = 0; round < 50; ++round) {
    const std::string id = S(VLAnsiMisc::GenerateUuID());
    ASSERT_EQ(id.size(), 16u);
    ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    unsigned bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned>(std::stoul(id.substr(2 * i, 2), nullptr, 16));
    unsigned sum = 0;
    for (int i = 0; i < 6; ++i) sum += bytes[i];
    // These bytes are remainders of a division by 255, so ff can't occur in them.
    for (int i = 0; i < 4; ++i) EXPECT_LT(bytes[i], 255u) << id;
    // The check bytes are worked out from the sum of the first six. A sum of 700, for example,
    // gives 700 >> 8 = 2 here and 700 % 255 = 190 in the last byte.
    EXPECT_EQ(bytes[6], (sum >> 8) % 255) << id;
    EXPECT_EQ(bytes[7], sum % 255) << id;
  }
}

TEST(VLAnsiMisc, MemorySearch) {
  struct Case { std::string data, pattern; int forward, reverse; };
  // The two searches differ only when the pattern occurs more than once, as in "abxab". The last
  // row passes explicit lengths because its data holds NUL bytes, which must be compared like any
  // other byte.
  const Case cases[] = {
      {"xaab", "ab", 2, 2}, {"abxab", "ab", 0, 3}, {"abc", "", -1, -1}, {"ab", "abc", -1, -1},
      {"", "a", -1, -1},    {std::string("a\0b\0b", 5), std::string("\0b", 2), 1, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VLAnsiMisc::FindInMemoryBinary(c.data.data(), static_cast<int>(c.data.size()), c.pattern.data(),
                                             static_cast<int>(c.pattern.size())),
              c.forward);
    EXPECT_EQ(VLAnsiMisc::FindReverseInMemoryBinary(c.data.data(), static_cast<int>(c.data.size()),
                                                    c.pattern.data(), static_cast<int>(c.pattern.size())),
              c.reverse);
  }
  EXPECT_EQ(VLAnsiMisc::FindInMemoryBinary(nullptr, 4, "a", 1), -1);
  EXPECT_EQ(VLAnsiMisc::FindReverseInMemoryBinary("abc", -1, "a", 1), -1);
}

TEST(VLAnsiMisc, GetOneAnsiLine) {
  const std::string data = "one\r\ntwo";
  int position = 0;
  char line[8] = {};
  // The position goes in as the start of the line and comes back behind its line end: three
  // characters plus CR and LF give 5.
  EXPECT_EQ(VLAnsiMisc::GetOneAnsiLine(data.data(), 8, position, line, sizeof line), 3);
  EXPECT_EQ(std::string(line, 3), "one");
  EXPECT_EQ(position, 5);
  EXPECT_EQ(VLAnsiMisc::GetOneAnsiLine(data.data(), 8, position, line, sizeof line), 3);
  EXPECT_EQ(std::string(line, 3), "two");
  EXPECT_EQ(position, 8);
  // At the end the call returns 0 and the position stays put. An empty line returns 0 as well but
  // moves the position, so a reading loop has to watch the position and not the count.
  EXPECT_EQ(VLAnsiMisc::GetOneAnsiLine(data.data(), 8, position, line, sizeof line), 0);
  EXPECT_EQ(position, 8);

  struct Case { std::string data; int start, size, copied, next; std::string text; };
  const Case cases[] = {
      {"a\n\nb", 0, 8, 1, 3, "a"},      // a LF after a LF is taken as part of the line end
      {"a\r\rb", 0, 8, 1, 2, "a"},      // CR CR: two line ends
      {"a\n\rb", 0, 8, 1, 2, "a"},      // LF CR: the CR starts a new line
      {"abcdef\nx", 0, 3, 3, 7, "abc"}, // the rest is consumed, not copied
      {"abc", 1, 8, 2, 3, "bc"},
      {"abc", 0, 0, 0, 3, ""},
      {"abc", -2, 8, 0, 3, ""},         // outside the data: nothing read
      {"abc", 9, 8, 0, 3, ""},
  };
  for (const Case& c : cases) {
    // Zero-filled on each round, so that the last check can tell that the byte after the copied
    // text was left alone.
    char out[8] = {};
    int pos = c.start;
    EXPECT_EQ(VLAnsiMisc::GetOneAnsiLine(c.data.data(), static_cast<int>(c.data.size()), pos, out, c.size), c.copied)
        << c.data;
    EXPECT_EQ(pos, c.next) << c.data;
    EXPECT_EQ(std::string(out, c.copied), c.text) << c.data;
    EXPECT_EQ(out[c.copied], 0) << c.data;  // no terminator is written
  }
}

// Gives each test a fresh directory. SetUp and TearDown run around every TEST_F, so files from one
// test can't be seen by another.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be a writable array, since mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/vlutil_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  // Only joins the names and creates nothing, so it also serves for paths that are meant to be
  // missing.
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

TEST_F(TempDir, CreateEmptyFileWritesZeros) {
  // Zeros are written in blocks of 32768 with a remainder after them. The sizes cover no write, a
  // remainder alone, exactly one block, and two blocks plus 4464 bytes.
  const long long sizes[] = {0, 1, 32768, 70000};
  for (long long size : sizes) {
    const std::string path = Path("zeros" + std::to_string(size));
    ASSERT_EQ(VLAnsiMisc::CreateEmptyFile(path.c_str(), size), 1) << size;
    std::ifstream in(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(static_cast<long long>(content.size()), size);
    EXPECT_EQ(content.find_first_not_of('\0'), std::string::npos);
  }
  EXPECT_EQ(VLAnsiMisc::CreateEmptyFile(Path("no/such/dir").c_str(), 10), 0);
  // A negative size is refused before the file is opened.
  EXPECT_EQ(VLAnsiMisc::CreateEmptyFile(Path("negative").c_str(), -1), 0);
  EXPECT_EQ(VLAnsiMisc::CreateEmptyFile(nullptr, 1), 0);
  EXPECT_EQ(VLAnsiMisc::internal_WriteEmptyDatas(nullptr, 1), 0);
}

TEST_F(TempDir, CreateEmptyFileReportsAShortWrite) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // Writes to this device fail for lack of space. The error may show up in fwrite or only when
  // fclose flushes, and either one has to turn the result into 0.
  EXPECT_EQ(VLAnsiMisc::CreateEmptyFile("/dev/full", 70000), 0);
}

TEST_F(TempDir, LoadFile2Buffer) {
  const std::string path = Path("data.bin");
  const std::string content("ab\0cd", 5);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded.
  std::ofstream(path, std::ios::binary) << content;
  long long size = -1;
  unsigned char* data = VLAnsiMisc::LoadFile2Buffer(path.c_str(), size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 5), content);
  VLAnsiMisc::FreeLoadFile2Buffer(data);
  VLAnsiMisc::FreeLoadFile2Buffer(nullptr);

  std::ofstream(Path("empty"), std::ios::binary).flush();
  ASSERT_EQ(mkdir(Path("dir").c_str(), 0700), 0);
  // Missing, empty, and a directory (opens, even for root, but cannot be read
  // as a file): no buffer and size 0.
  for (const std::string& bad : {Path("missing"), Path("empty"), Path("dir")}) {
    // Set to a wrong value before each call, so that the 0 checked below must come from the call
    // itself.
    size = -1;
    EXPECT_EQ(VLAnsiMisc::LoadFile2Buffer(bad.c_str(), size), nullptr) << bad;
    EXPECT_EQ(size, 0) << bad;
  }
}

TEST(VLAnsiMisc, CheckFormat) {
  struct Case { std::string bytes; const char* format; };
  // More than ten bytes are needed before the signature counts: three plus eight is enough, three
  // plus seven is not. For "tiff" the first two bytes decide, and they must be the same letter.
  const Case cases[] = {
      {std::string("\xFF\xD8\xFF") + std::string(8, 'x'), "jpg"},
      {std::string("\xFF\xD8\xFF") + std::string(7, 'x'), "unknow"},
      {"II*" + std::string(8, '\0'), "tiff"},
      {"MM" + std::string(9, '\0'), "tiff"},
      {"IM" + std::string(9, '\0'), "unknow"},
      {std::string("\xFF\xD8\xFE") + std::string(8, 'x'), "unknow"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S(VLAnsiMisc::CheckFormat(c.bytes.data(), static_cast<int>(c.bytes.size()))), c.format) << c.bytes.size();
  EXPECT_EQ(S(VLAnsiMisc::CheckFormat(nullptr, 20)), "unknow");
}

TEST(VLAnsiMisc, Convert2JSON) {
  struct Case { std::u16string text, escaped; };
  const Case cases[] = {
      {u"a\"b\\c/d", u"a\\\"b\\\\c\\/d"},
      {u"\b\f\n\r\t", u"\\b\\f\\n\\r\\t"},
      {u"\u00E9\x01", u"\u00E9\x01"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    char16_t* escaped = VLAnsiMisc::Convert2JSON_CompU(c.text.c_str());
    ASSERT_NE(escaped, nullptr);
    // Comparing as a zero-terminated string also shows that the result is terminated. The array
    // belongs to the caller, even for an empty text.
    EXPECT_EQ(std::u16string(escaped), c.escaped) << Show(c.text);
    delete[] escaped;
  }
  const char16_t sample[] = {u'a', 0x0A, 0xE9, u'"', 0};
  EXPECT_EQ(S(VLAnsiMisc::Convert2JSON_UTF8(sample)), "a\\n\xC3\xA9\\\"");
  // Each unit on its own: a surrogate pair becomes two three-byte sequences.
  EXPECT_EQ(S(VLAnsiMisc::Convert2JSON_UTF8(u"\U0001F600")), "\xED\xA0\xBD\xED\xB8\x80");
  EXPECT_EQ(S(VLAnsiMisc::Convert2JSON_UTF8(nullptr)), "");
}

TEST(VLAnsiMisc, Convert2JSONEscapesLongTextsWhole) {
  // 6000 quotation marks escape to 12000 units, 12000 bytes of UTF-8: beyond
  // any fixed work area, and nothing is cut.
  const std::u16string quotes(6000, u'"');
  char16_t* escaped = VLAnsiMisc::Convert2JSON_CompU(quotes.c_str());
  ASSERT_NE(escaped, nullptr);
  std::u16string expected;
  for (int i = 0; i < 6000; ++i) expected += u"\\\"";
  EXPECT_EQ(std::u16string(escaped), expected);
  delete[] escaped;

  const std::u16string wide(5000, u'\u4E00');
  const std::string utf8 = S(VLAnsiMisc::Convert2JSON_UTF8(wide.c_str()));
  // This character takes three bytes in UTF-8, the most a single UTF-16 unit can need, so 5000 of
  // them fill the work buffer up to its terminator.
  EXPECT_EQ(utf8.size(), 15000u);
  EXPECT_EQ(utf8.substr(0, 3), "\xE4\xB8\x80");
}

TEST(VLAnsiMisc, UnicodeToUTF8) {
  struct Case { uint32_t c; std::string bytes; };
  // Each form of two to six bytes is tried at its first and last value, where a wrong limit would
  // pick the wrong length. The value above 0x7FFFFFFF fits no form and gives 0 bytes.
  const Case cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
      {0x200000, "\xF8\x88\x80\x80\x80"},
      {0x3FFFFFF, "\xFB\xBF\xBF\xBF\xBF"},
      {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
      {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
      {0x80000000u, ""},
  };
  for (const Case& c : cases) {
    unsigned char out[8] = {};
    const int n = VLAnsiMisc::UnicodeToUTF8(out, c.c, 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.bytes) << std::hex << c.c;
    if (!c.bytes.empty()) {  // one byte too few: nothing written
      unsigned char small[8] = {};
      EXPECT_EQ(VLAnsiMisc::UnicodeToUTF8(small, c.c, static_cast<int>(c.bytes.size()) - 1), 0);
      EXPECT_EQ(small[0], 0);
    }
  }
  unsigned char out[16];
  // The filler makes the terminator visible: the text takes 1 + 2 + 3 = 6 bytes, and the zero at
  // index 6 can only have been written by the call.
  std::memset(out, '#', sizeof out);
  const char16_t units[] = {u'a', 0xE9, 0x4E00};
  EXPECT_EQ(VLAnsiMisc::TransUnicodeToUTF8(units, out, 3), 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 7), std::string("a\xC3\xA9\xE4\xB8\x80\0", 7));
  // With no units the terminator is still written, over the 'a' left by the previous call.
  EXPECT_EQ(VLAnsiMisc::TransUnicodeToUTF8(units, out, 0), 0);
  EXPECT_EQ(out[0], 0);
}

TEST(VLAnsiMisc, HexText) {
  struct Case { const char* text; int length; int valid; };
  // The length passed in decides, not the end of the text: it must be even and not negative, and
  // only that many characters are looked at. Zero characters are valid, but a null pointer is not.
  const Case cases[] = {
      {"0A1f", 4, 1}, {"0G", 2, 0}, {"abc", 3, 0}, {"", 0, 1}, {"0A1f", 2, 1},
      {"0A", 4, 0},  // the NUL inside the length is no digit
      {"0A", -2, 0}, {nullptr, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VLAnsiMisc::CheckVaild(c.text, c.length), c.valid) << (c.text ? c.text : "(null)");

  EXPECT_EQ(VLAnsiMisc::Hex2Value('7'), 7);
  EXPECT_EQ(VLAnsiMisc::Hex2Value('f'), 15);
  // Letters past F go on counting (25 + 10 = 35), and other characters return their own code.
  // GetString2Byte therefore checks the whole text with CheckVaild before it converts anything.
  EXPECT_EQ(VLAnsiMisc::Hex2Value('Z'), 35);
  EXPECT_EQ(VLAnsiMisc::Hex2Value('#'), '#');

  int count = -1;
  unsigned char* bytes = VLAnsiMisc::GetString2Byte("0A1f", 4, count);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(bytes[0], 0x0A);
  EXPECT_EQ(bytes[1], 0x1F);
  delete[] bytes;
  EXPECT_EQ(VLAnsiMisc::GetString2Byte("0G", 2, count), nullptr);
  // The count still held 2 from the call before, so this shows that a failed call resets it.
  EXPECT_EQ(count, 0);
}

}  // namespace
