/*
 * Exercises the conversions from byte text to integers, UTF-16 and wide strings, along with the
 * file reading and writing next to them. Most tests walk a table of inputs and expected results in
 * one loop and name the failing input in the message. Strings that the decoders return belong to
 * the test and are freed when their holder leaves the loop body. The stream tests write to a
 * temporary file, rewind it and read from the start.
 */
#include "text_conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The decoders hand back plain buffers that the caller releases with std::free, so the default
// delete of unique_ptr would not match them.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

TEST(htoi, ReadsHexDigitsAndSkipsEverythingElse) {
  // A skipped character leaves the value alone: in "4G1" the 4 and the 1 become neighbours and
  // give 0x41, and the x of "0x41" drops out the same way.
  struct Case {
    const char* text;
    unsigned value;
  } cases[] = {
      {"0041", 0x41},
      {"41", 0x41},
      {"0x41", 0x41},
      {"0X41", 0x41},
      {"4G1", 0x41},
      {"ffff", 0xFFFF},
      {"FfFf", 0xFFFF},
      {"a", 0xA},
      {"", 0},
      {"zz!", 0},
      {nullptr, 0},
      {"12 3", 0x123},
      // Beyond eight digits the weight wraps to zero: the last eight count.
      {"123456789", 0x23456789},
      {"FFFFFFFFF", 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(htoi(c.text), c.value) << (c.text ? c.text : "(null)");
  }
}

TEST(hextowchar, DecodesFourDigitsPerUnit) {
  // A group worth zero adds no unit and does not end the text: "0041zzzz0042" gives AB, not A.
  struct Case {
    const char* text;
    std::u16string units;
  } cases[] = {
      {"0041", u"A"},
      {"00410042", u"AB"},
      {"4142", u"\u4142"},
      {"41", u"A"},
      {"0X41", u"A"},
      {"C11CC6B8", u"\uC11C\uC6B8"},
      {"c11cc6b8", u"\uC11C\uC6B8"},
      {"0000", u""},  // U+0000 cannot be written
      {"zzzz", u""},
      {"", u""},
      {nullptr, u""},
      {"00410", u"A"},    // the last group "0" adds nothing
      {"004142", u"AB"},  // the last group "42" is read as it stands
      {"0041zzzz0042", u"AB"},
      {"D83DDE00", u"\xD83D\xDE00"},  // units are copied, never combined
  };
  for (const auto& c : cases) {
    Owned<char16_t> decoded(hextowchar(c.text));
    // Even null input must yield an allocated empty string here, whereas utf8_to_utf16 and GetWC
    // answer null with null.
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::u16string(decoded.get()), c.units) << (c.text ? c.text : "(null)");
  }
}

TEST(utf8_to_utf16, DecodesAndReplacesWhatCannotBeRead) {
  // Octal escapes stand where a letter that is also a hex digit follows: "\x80a" would be read as
  // one escape, while "\200a" is the byte 0x80 and then an a.
  struct Case {
    const char* utf8;
    std::u16string units;
  } cases[] = {
      {"Ab1", u"Ab1"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xEA\xB0\x80", u"\uAC00"},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"", u""},
      // Bytes that cannot start a sequence: one replacement each.
      {"\200a", u"\uFFFDa"},
      {"\xBF\xF8\xFF", u"\uFFFD\uFFFD\uFFFD"},
      // Sequences cut short: by the end of the text, or by a byte that is no
      // continuation byte (decoding resumes at that byte).
      {"a\xE2\x82", u"a\uFFFD"},
      {"\xC3", u"\uFFFD"},
      {"\303A", u"\uFFFDA"},
      {"\xE2\x82\xE2\x82\xAC", u"\uFFFD\u20AC"},
      // Above U+10FFFF.
      {"\xF7\xBF\xBF\xBF", u"\uFFFD"},
  };
  for (const auto& c : cases) {
    Owned<char16_t> decoded(utf8_to_utf16(c.utf8));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::u16string(decoded.get()), c.units) << c.utf8;
  }
  EXPECT_EQ(utf8_to_utf16(nullptr), nullptr);
}

TEST(deline, CutsAtTheFirstLineBreak) {
  struct Case {
    std::u16string text, cut;
  } cases[] = {
      {u"ab\r\ncd", u"ab"}, {u"ab\ncd\r", u"ab"}, {u"abc", u"abc"}, {u"\r", u""}, {u"", u""},
  };
  for (auto& c : cases) {
    deline(c.text.data());
    // The string object keeps its old size after the cut, so it is compared through c_str(), which
    // stops at the terminator that deline wrote.
    EXPECT_EQ(std::u16string(c.text.c_str()), c.cut);
  }
}

// Returns a stream positioned at its first byte; the caller closes it.
std::FILE* FileWith(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

TEST(u_getc, ReadsOneCharacterPerCall) {
  // The length 13 is the sum of the pieces: 1 + 2 + 3 + 4 for the whole characters, 1 for the
  // stray byte and 2 for the cut one.
  std::FILE* f = FileWith(std::string("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xE2\x82", 13));
  struct Step {
    int stored;
    std::string bytes;
  } steps[] = {
      {1, "A"},        {2, "\xC3\xA9"}, {3, "\xE2\x82\xAC"}, {4, "\xF0\x9F\x98\x80"},
      {1, "\x80"},      // a stray continuation byte is read on its own
      {2, "\xE2\x82"},  // the file ends inside a character
      {0, ""},         {0, ""},
  };
  for (const auto& s : steps) {
    // Filled with x so that the zeros checked below can only come from u_getc, which must clear
    // what it does not use of the five bytes.
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(u_getc(f, buffer), s.stored);
    EXPECT_EQ(std::string(buffer, s.bytes.size()), s.bytes);
    for (std::size_t k = s.bytes.size(); k < 5; ++k) EXPECT_EQ(buffer[k], 0);
  }
  std::fclose(f);

  // A 0xFF byte gives 0 although an A follows it, so a result of 0 does not by itself mean the end
  // of the file.
  std::FILE* ff = FileWith("\377A");
  char buffer[5];
  EXPECT_EQ(u_getc(ff, buffer), 0);
  std::fclose(ff);
}

TEST(GetWC, ConvertsInTheCurrentLocale) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  // Each byte that cannot be converted gets its own replacement: the cut sequence E2 82 gives two
  // here, but one in utf8_to_utf16.
  struct Case {
    const char* text;
    std::wstring wide;
  } cases[] = {
      {"Stra\303\237e", L"Stra\u00DFe"},
      {"", L""},
      {"\377a", L"\uFFFDa"},
      {"a\xE2\x82", L"a\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    Owned<wchar_t> wide(GetWC(c.text));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(wide.get()), c.wide) << c.text;
  }
  EXPECT_EQ(GetWC(nullptr), nullptr);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(writetxt, WritesTheByteOrderMarkOnlyAtTheStart) {
  std::FILE* f = std::tmpfile();
  EXPECT_TRUE(writetxt(f, u"AB", 2));
  EXPECT_TRUE(writetxt(f, u"C\uAC00", 2));
  EXPECT_FALSE(writetxt(nullptr, u"A", 1));
  std::rewind(f);
  // Room for eight units where five are expected, so that a second byte order mark would show up
  // in the comparison.
  std::vector<char16_t> units(8, 0);
  const std::size_t read = std::fread(units.data(), sizeof(char16_t), units.size(), f);
  units.resize(read);
  EXPECT_EQ(units, (std::vector<char16_t>{0xFEFF, u'A', u'B', u'C', 0xAC00}));
  std::fclose(f);
}

}  // namespace
