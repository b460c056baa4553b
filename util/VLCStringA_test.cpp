/*
 * Pins down the string's visible behaviour, including the part that depends on its recorded
 * length, which the tests observe through Compare because a trimmed or null-assigned text looks
 * the same as "" otherwise. Tables of cases drive comparison, trimming, searching and replacing,
 * with the input printed on failure. Further tests cover arguments that point into the string's
 * own buffer, null arguments, and the size limit of Format. The tests share no state, so they can
 * run in any order.
 */
#include "util/VLCStringA.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The comparison tables state a direction, while strcmp promises just the sign of its result, so
// values are reduced to -1, 0 or 1 first.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(VLCStringA, RecordedLengthDecidesCompareOfEmptyStrings) {
  VLCStringA defaulted;            // recorded length 1
  VLCStringA fromEmpty("");        // recorded length 0
  EXPECT_EQ(defaulted.Compare(""), 0);
  EXPECT_EQ(fromEmpty.Compare(""), -1);
  // With 0 recorded, null is the one argument that compares equal; even "" counts as greater.
  EXPECT_EQ(fromEmpty.Compare(nullptr), 0);
  EXPECT_EQ(fromEmpty.CompareNoCase("x"), -1);
  EXPECT_EQ(fromEmpty.CompareNoCase(nullptr), 0);

  // Assigning a null text keeps the recorded length; assigning "" records 0.
  VLCStringA s("abc");
  s = static_cast<const char*>(nullptr);
  EXPECT_STREQ(s.GetBuffer(), "");
  // The record is still 3 here, so Compare goes on to strcmp, which finds two empty texts.
  EXPECT_EQ(s.Compare(""), 0);
  s = "";
  EXPECT_EQ(s.Compare(""), -1);

  // Trimming leaves the recorded length alone, so a trimmed-away text still
  // compares equal to "".
  VLCStringA blanks("   ");
  blanks.TrimRight(" \t\r\n");
  // Three blanks were recorded at construction and TrimRight shortened just the text.
  EXPECT_EQ(blanks.Compare(""), 0);

  // Format records the formatted length.
  VLCStringA formatted("x");
  formatted.Format("%s", "");
  EXPECT_EQ(formatted.Compare(""), -1);
}

TEST(VLCStringA, NullTextComparesAsEmptyWhenRecordedLengthIsSet) {
  VLCStringA defaulted;
  // The default state records 1, so null is replaced by "" and the texts match.
  EXPECT_EQ(defaulted.Compare(nullptr), 0);
  EXPECT_GT(VLCStringA("a").Compare(nullptr), 0);
  EXPECT_GT(VLCStringA("a").CompareNoCase(nullptr), 0);
}

TEST(VLCStringA, CompareAndCompareNoCase) {
  struct Case { const char* text; const char* other; int compare; int noCase; };
  // "Key" against "KEYS" shows both rules: with case, 'e' (0x65) beats 'E' (0x45) at index 1;
  // without case, the first three letters match and the NUL loses to 's'.
  const Case cases[] = {
      {"Key", "KEY", 1, 0},   {"Key", "KEYS", 1, -1}, {"Key", "KE", 1, 1},
      {"abc", "abc", 0, 0},   {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1},
      {"a[", "A{", 1, -1},    // '[' (0x5B) is not a letter and is not folded
  };
  for (const Case& c : cases) {
    VLCStringA s(c.text);
    EXPECT_EQ(Sign(s.Compare(c.other)), c.compare) << c.text << " vs " << c.other;
    EXPECT_EQ(Sign(s.CompareNoCase(c.other)), c.noCase) << c.text << " vs " << c.other;
  }
}

TEST(VLCStringA, StricmpFoldsOnlyAsciiLettersAndComparesSignedBytes) {
  EXPECT_EQ(VLCStringA::stricmp("HeLLo", "hello"), 0);
  // Exact values are checked from here on, since stricmp returns the byte difference itself.
  EXPECT_EQ(VLCStringA::stricmp("a", "b"), -1);
  // The shorter text ends first, so its NUL is subtracted from: 0 - 'c'.
  EXPECT_EQ(VLCStringA::stricmp("ab", "abc"), -'c');
  EXPECT_EQ(VLCStringA::stricmp("Z", "a"), 'z' - 'a');
  // Bytes above 0x7F are negative as signed 8-bit values.
  EXPECT_EQ(VLCStringA::stricmp("\xE9", "a"), static_cast<signed char>('\xE9') - 'a');
  // As signed bytes these are -55 and -23, and -55 + 23 is -32.
  EXPECT_EQ(VLCStringA::stricmp("\xC9", "\xE9"), -0x20);  // no folding outside A-Z
}

TEST(VLCStringA, StruprAndStrlwrChangeOnlyAsciiLetters) {
  // An array rather than a literal, because both functions write into the text they are given.
  char text[] = "aZ09\xE9-q";
  // The returned pointer is the argument, which allows nested calls.
  EXPECT_EQ(VLCStringA::strupr(text), text);
  EXPECT_STREQ(text, "AZ09\xE9-Q");
  EXPECT_STREQ(VLCStringA::strlwr(text), "az09\xE9-q");
  VLCStringA s("MiXeD");
  s.MakeUpper();
  EXPECT_STREQ(s.GetBuffer(), "MIXED");
  s.MakeLower();
  EXPECT_STREQ(s.GetBuffer(), "mixed");
}

TEST(VLCStringA, Trimming) {
  struct Case { const char* text; const char* left; const char* right; const char* both; };
  const Case cases[] = {
      {"  a b \r\n", "a b \r\n", "  a b", "a b"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"abc", "abc", "abc", "abc"},
      {"\t\tx", "x", "\t\tx", "x"},
  };
  for (const Case& c : cases) {
    // Three copies of the same text let each trim be checked alone and then both in sequence.
    VLCStringA l(c.text), r(c.text), b(c.text);
    l.TrimLeft(" \t\r\n");
    r.TrimRight(" \t\r\n");
    b.TrimLeft(" \t\r\n");
    b.TrimRight(" \t\r\n");
    EXPECT_STREQ(l.GetBuffer(), c.left) << c.text;
    EXPECT_STREQ(r.GetBuffer(), c.right) << c.text;
    EXPECT_STREQ(b.GetBuffer(), c.both) << c.text;
  }
  VLCStringA untouched(" a ");
  // A null set has no members, so no character is trimmed.
  untouched.TrimLeft(nullptr);
  EXPECT_STREQ(untouched.GetBuffer(), " a ");
}

TEST(VLCStringA, FindInStr) {
  EXPECT_EQ(VLCStringA::findInStr('\t', " \t\r\n"), 1);
  EXPECT_EQ(VLCStringA::findInStr('x', " \t\r\n"), -1);
  EXPECT_EQ(VLCStringA::findInStr(' ', nullptr), -1);
}

TEST(VLCStringA, Find) {
  struct Case { const char* text; const char* wanted; int start; int expected; };
  // An empty wanted text is found at start while start is inside the text (2), but not at its end
  // (5). "cbcx" from 2 would need 6 bytes of a 5-byte text, so no position is tried.
  const Case cases[] = {
      {"abcbc", "bc", 0, 1}, {"abcbc", "bc", 2, 3}, {"abcbc", "x", 0, -1},
      {"abcbc", "", 2, 2},   {"abcbc", "", 5, -1},  {"abcbc", "bc", 5, -1},
      {"abcbc", "bc", -1, -1}, {"abcbc", "cbcx", 2, -1}, {"", "", 0, -1},
      {"abc", nullptr, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VLCStringA(c.text).Find(c.wanted, c.start), c.expected)
        << c.text << " / " << (c.wanted ? c.wanted : "(null)") << " @" << c.start;
}

TEST(VLCStringA, LeftRightGetAt) {
  VLCStringA s("abcdef");
  EXPECT_STREQ(s.Right(3).GetBuffer(), "def");
  EXPECT_STREQ(s.Left(2).GetBuffer(), "ab");
  EXPECT_STREQ(s.Left(0).GetBuffer(), "");
  // Zero and negative counts both give an empty string.
  EXPECT_STREQ(s.Right(-4).GetBuffer(), "");
  EXPECT_STREQ(VLCStringA("abc").Left(10).GetBuffer(), "abc");
  EXPECT_STREQ(VLCStringA("abc").Right(10).GetBuffer(), "abc");
  VLCStringA padded("abc   ");
  padded.TrimRight(" \t\r\n");
  // Right counts back from the current text end; the recorded 6 from before the trim plays no
  // part.
  EXPECT_STREQ(padded.Right(3).GetBuffer(), "abc");

  VLCStringA abc("abc");
  EXPECT_EQ(abc.GetAt(0), 'a');
  EXPECT_EQ(abc.GetAt(2), 'c');
  // Index 3 is the terminator's position and counts as out of range.
  EXPECT_EQ(abc.GetAt(3), 0);
  EXPECT_EQ(abc.GetAt(-1), 0);
  EXPECT_EQ(abc.GetLength(), 3);
}

TEST(VLCStringA, AssignmentReusesOrGrowsAndSurvivesAliasing) {
  VLCStringA s("short");
  // Grows from 5 to 30 bytes, which needs a new buffer; "tiny" then fits below the recorded 30 and
  // is written in place.
  s = "a much longer text than before";
  EXPECT_STREQ(s.GetBuffer(), "a much longer text than before");
  s = "tiny";
  EXPECT_STREQ(s.GetBuffer(), "tiny");

  VLCStringA& alias = s;
  s = alias;
  EXPECT_STREQ(s.GetBuffer(), "tiny");

  VLCStringA inner("hello world");
  // "world" is 5 bytes against 11 recorded, so it is moved to the front of the same buffer it is
  // read from.
  inner = inner.GetBuffer() + 6;  // a text inside the string's own buffer
  EXPECT_STREQ(inner.GetBuffer(), "world");

  VLCStringA copy(inner);
  // Changing the source must not show in the copy, which has a buffer of its own.
  inner = "changed";
  EXPECT_STREQ(copy.GetBuffer(), "world");
}

TEST(VLCStringA, Concatenation) {
  VLCStringA a("ab"), b("cd");
  EXPECT_STREQ((a + b).GetBuffer(), "abcd");
  EXPECT_STREQ((a + "x").GetBuffer(), "abx");
  EXPECT_STREQ(("x" + a).GetBuffer(), "xab");
  // Two empty parts give the default-constructed state (recorded length 1).
  EXPECT_EQ((VLCStringA("") + "").Compare(""), 0);

  // The operand is the string being changed: "ab" becomes "abab".
  a += a;
  EXPECT_STREQ(a.GetBuffer(), "abab");
  // The appended part starts at index 1 of "abab", which is "bab".
  a += a.GetBuffer() + 1;
  EXPECT_STREQ(a.GetBuffer(), "abab" "bab");
  a += static_cast<const char*>(nullptr);
  EXPECT_STREQ(a.GetBuffer(), "ababbab");
}

TEST(VLCStringA, FormatFillsAndRecords) {
  VLCStringA s;
  // Width 5 with zero padding turns 3.1 into 003.1.
  VLCStringA returned = s.Format("%d-%s-%05.1f", 42, "x", 3.14159);
  EXPECT_STREQ(s.GetBuffer(), "42-x-003.1");
  EXPECT_STREQ(returned.GetBuffer(), "42-x-003.1");
  // The returned string has its own buffer, so later changes to s do not reach it.
  EXPECT_NE(returned.GetBuffer(), s.GetBuffer());
}

TEST(VLCStringA, FormatCutsALongResultAtItsBuffer) {
  // The buffer holds (format length) + 1026 bytes including the NUL.
  const std::string longText(5000, 'y');
  VLCStringA s;
  s.Format("%s", longText.c_str());
  // "%s" is 2 characters, giving 1028 bytes, of which one is the NUL: 1027 characters remain.
  EXPECT_EQ(s.GetLength(), 2 + 1026 - 1);
  EXPECT_EQ(std::string(s.GetBuffer()), longText.substr(0, 1027));

  // A format two characters longer gives a buffer two bytes larger, so 1029 characters fit.
  s.Format("ab%s", longText.c_str());
  EXPECT_EQ(s.GetLength(), 4 + 1026 - 1);
}

TEST(VLCStringA, Replace) {
  struct Case { const char* text; const char* oldText; const char* newText; int count; const char* result; };
  // "aaaa" gives 2 because matches do not overlap. A null newText deletes the match, while a null
  // or empty oldText matches nothing.
  const Case cases[] = {
      {"it's", "'", "''", 1, "it''s"},
      {"aaaa", "aa", "a", 2, "aa"},
      {"aaa", "a", "aa", 3, "aaaaaa"},  // inserted text is not searched again
      {"abc", "", "x", 0, "abc"},
      {"abc", nullptr, "x", 0, "abc"},
      {"abc", "zz", "x", 0, "abc"},
      {"a.b.c", ".", "", 2, "abc"},
      {"a.b", ".", nullptr, 1, "ab"},
      {"", "a", "b", 0, ""},
  };
  for (const Case& c : cases) {
    VLCStringA s(c.text);
    EXPECT_EQ(s.Replace(c.oldText, c.newText), c.count) << c.text;
    EXPECT_STREQ(s.GetBuffer(), c.result) << c.text;
  }
  const std::string big(100000, 'a');
  VLCStringA s(big.c_str());
  // Doubles the text through 100000 matches, far past the original buffer's size.
  EXPECT_EQ(s.Replace("a", "bc"), 100000);
  EXPECT_EQ(s.GetLength(), 200000);
}

}  // namespace
