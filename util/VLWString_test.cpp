/*
 * Pins down the exact results of the static VLWString functions, including null arguments, empty
 * strings, size limits and units above 255. Most tests build small UTF-16 strings or a table of
 * cases, call the function and compare both its return value and the text left in the buffer. Show
 * labels a failing case, and Sign reduces a comparison result to its direction. The functions work
 * on the caller's buffers, except that wcstok carries its text from one call to the next, so the
 * calls in its tests depend on their order.
 */
#include "util/VLWString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "test_text.h"

namespace {

// Maps a difference to -1, 0 or 1: -21 gives 0 - 1 = -1. The tables can then state a direction for
// functions that return the distance between two units.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(VLWString, LengthsAndCopies) {
  const std::u16string abc = u"abc";
  EXPECT_EQ(VLWString::wcslen(abc.c_str()), 3u);
  EXPECT_EQ(VLWString::wcslen(u""), 0u);
  // A null pointer counts as an empty string here instead of being read.
  EXPECT_EQ(VLWString::wcslen(nullptr), 0u);
  EXPECT_EQ(VLWString::wcsnlen(abc.c_str(), 2), 2u);
  // ~0u is the largest possible limit, so the count has to end at the NUL and not at the limit.
  EXPECT_EQ(VLWString::wcsnlen(abc.c_str(), ~0u), 3u);

  char16_t buf[8];
  EXPECT_EQ(VLWString::wcscpy(buf, u"xy"), buf);
  EXPECT_EQ(std::u16string(buf), u"xy");
  EXPECT_EQ(std::u16string(VLWString::wcscat(buf, u"z")), u"xyz");

  // wcsncpy fills with zeros, and adds no terminator when the source is long.
  char16_t five[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
  VLWString::wcsncpy(five, u"ab", 5);
  const char16_t expected[6] = {u'a', u'b', 0, 0, 0, u'#'};
  // Both strings are built with an explicit length so the comparison sees past the NULs; the last
  // '#' proves that nothing beyond the five units was written.
  EXPECT_EQ(std::u16string(five, 6), std::u16string(expected, 6));
  char16_t two[3] = {u'#', u'#', u'#'};
  VLWString::wcsncpy(two, u"abc", 2);
  EXPECT_EQ(std::u16string(two, 3), u"ab#");
}

TEST(VLWString, WideningFromAnsiExtendsTheSign) {
  char16_t buf[8];
  VLWString::wcscpy_fromAnsi(buf, "a\xE9\x7F\x80");
  // 0xE9 as a signed byte is -23, which becomes 0xFFE9 in 16 bits, while 0x7F is positive and
  // keeps its value.
  const char16_t expected[] = {u'a', 0xFFE9, 0x7F, 0xFF80, 0};
  EXPECT_EQ(std::u16string(buf), std::u16string(expected));
  VLWString::wcscat_fromAnsi(buf, "!");
  EXPECT_EQ(VLWString::wcslen(buf), 5u);
  EXPECT_EQ(buf[4], u'!');
}

TEST(VLWString, Comparisons) {
  // cmp is the exact result of wcscmp; the other three hold only signs. n limits the two counted
  // functions, so "ABx" and "aby" with n = 2 are equal without case (nicmp 0) although the full
  // comparison still finds x before y (icmp -1).
  struct Case { std::u16string a, b; unsigned n; int cmp, ncmp, icmp, nicmp; };
  const Case cases[] = {
      {u"Street", u"STREET", 6, 1, 1, 0, 0},
      {u"abc", u"abd", 3, -1, -1, -1, -1},
      {u"ab", u"abc", 3, -1, -1, -1, -1},
      {u"ABx", u"aby", 2, -1, -1, -1, 0},
      {u"abc", u"abc", 10, 0, 0, 0, 0},
      {u"abc", u"abd", 2, -1, 0, -1, 0},
      {u"\u00C9", u"\u00E9", 1, -1, -1, -1, -1},  // only A-Z fold
      {u"\xFFFF", u"a", 1, 1, 1, 1, 1},           // units compare unsigned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.a) + " / " + Show(c.b));
    // No Sign here: wcscmp itself must return exactly -1, 0 or 1.
    EXPECT_EQ(VLWString::wcscmp(c.a.c_str(), c.b.c_str()), c.cmp);
    EXPECT_EQ(Sign(VLWString::wcsncmp(c.a.c_str(), c.b.c_str(), c.n)), c.ncmp);
    EXPECT_EQ(Sign(VLWString::wcsicmp(c.a.c_str(), c.b.c_str())), c.icmp);
    EXPECT_EQ(Sign(VLWString::wcsnicmp(c.a.c_str(), c.b.c_str(), c.n)), c.nicmp);
  }
  EXPECT_EQ(VLWString::wcsicmp(u"abc", u"abd"), -1);
  // The NUL ending "ab" is compared with 'c', so the result is 0 - 99. The lower-case 'c' in the
  // expectation also fixes the direction of folding, as folding to upper case would give -67.
  EXPECT_EQ(VLWString::wcsicmp(u"ab", u"abc"), -'c');
  EXPECT_EQ(VLWString::wcsncmp(u"abc", u"abx", 3), 'c' - 'x');
  // With a count of zero nothing is compared, so different strings are equal.
  EXPECT_EQ(VLWString::wcsncmp(u"abc", u"xyz", 0), 0);
  EXPECT_EQ(VLWString::wcsnicmp(u"abc", u"xyz", 0), 0);
}

TEST(VLWString, CharacterAndSubstringSearch) {
  const std::u16string s = u"abcabc";
  const char16_t* p = s.c_str();
  EXPECT_EQ(VLWString::wcschr(p, u'b'), p + 1);
  EXPECT_EQ(VLWString::wcsrchr(p, u'b'), p + 4);
  // The terminator is part of the searched range, so looking for 0 gives the end of the string
  // from either direction.
  EXPECT_EQ(VLWString::wcschr(p, 0), p + 6);
  EXPECT_EQ(VLWString::wcsrchr(p, 0), p + 6);
  EXPECT_EQ(VLWString::wcschr(p, u'z'), nullptr);
  EXPECT_EQ(VLWString::wcsrchr(p, u'z'), nullptr);
  EXPECT_EQ(VLWString::wcschr(p, 0x10000 + u'a'), p);  // c is taken as 16 bits
  EXPECT_EQ(VLWString::wcsstr(p, u"ca"), p + 2);
  EXPECT_EQ(VLWString::wcsstr(p, u""), p);
  // "cab" matches from index 2, then the space meets 'c' and the candidate fails; the next case
  // runs out of text at the NUL before its 'x'.
  EXPECT_EQ(VLWString::wcsstr(p, u"cab c"), nullptr);
  EXPECT_EQ(VLWString::wcsstr(p, u"abcabcx"), nullptr);
  EXPECT_EQ(VLWString::wcsstr(u"", u""), VLWString::wcsstr(u"", u""));
}

TEST(VLWString, SpanFunctionsTreatUnitsAbove255AsNonMembers) {
  // pbrk is the index of the first member, or -1 for a null result. When no unit is a member, cspn
  // is the whole length, as with "xyz" against "ab": cspn 3, pbrk -1.
  struct Case { std::u16string s, set; unsigned spn, cspn; int pbrk; };
  const Case cases[] = {
      {u"aabxc", u"ab", 3, 0, 0},
      {u"xyzab", u"ab", 0, 3, 3},
      {u"xyz", u"ab", 0, 3, -1},
      {u"", u"ab", 0, 0, -1},
      {u"abc", u"", 0, 3, -1},
      // U+0161 and U+4E00 are never in a set, even when the set holds them.
      {u"a\u0161b", u"ab\u0161", 1, 0, 0},
      {u"\u4E00\u0161a", u"a\u4E00", 0, 2, 2},
      {u"\u0161\u4E00", u"\u0161\u4E00", 0, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.s) + " / " + Show(c.set));
    EXPECT_EQ(VLWString::wcsspn(c.s.c_str(), c.set.c_str()), c.spn);
    EXPECT_EQ(VLWString::wcscspn(c.s.c_str(), c.set.c_str()), c.cspn);
    const char16_t* hit = VLWString::wcspbrk(c.s.c_str(), c.set.c_str());
    EXPECT_EQ(hit ? static_cast<int>(hit - c.s.c_str()) : -1, c.pbrk);
  }
}

TEST(VLWString, WcssetAndFindInStr) {
  char16_t buf[] = u"abc";
  EXPECT_EQ(std::u16string(VLWString::wcsset(buf, u'z')), u"zzz");
  EXPECT_EQ(VLWString::findInStr(u',', u" ,;"), 1);
  EXPECT_EQ(VLWString::findInStr(u'x', u" ,;"), -1);
  EXPECT_EQ(VLWString::findInStr(u'x', nullptr), -1);
}

TEST(VLWString, Find) {
  // expected counts from the beginning of s, not from start: "b" in "abcb" from 2 is found at 3. A
  // start equal to the length finds nothing, which is why even an empty t in an empty s gives -1.
  struct Case { const char16_t* s; const char16_t* t; int start; int expected; };
  const Case cases[] = {
      {u"abcb", u"b", 2, 3}, {u"abcb", u"b", 4, -1}, {u"abcb", u"b", 0, 1},
      {u"abcb", u"", 2, 2},  {u"abcb", u"cbx", 2, -1}, {u"abcb", u"x", 0, -1},
      {nullptr, u"b", 0, -1}, {u"abcb", nullptr, 0, -1}, {u"abcb", u"b", -1, -1},
      {u"", u"", 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(VLWString::Find(c.s, c.t, c.start), c.expected) << c.start;
}

TEST(VLWString, Replace) {
  // result tells whether anything was replaced, not how often: "abcab" has two matches and still
  // gives 1. Matches are taken from the left without overlap, so "aaa" with "aa" to "b" becomes
  // "ba".
  struct Case { std::u16string s, oldText, newText; int result; std::u16string after; };
  const Case cases[] = {
      {u"abcab", u"ab", u"X", 1, u"XcX"},
      {u"abc", u"zz", u"X", 0, u"abc"},
      {u"ab", u"abc", u"X", 0, u"ab"},
      {u"aaa", u"aa", u"b", 1, u"ba"},
      {u"abc", u"", u"-", 1, u"---"},  // an empty old text replaces every unit
      {u"a.b", u".", u"", 1, u"ab"},
      {u"", u"", u"x", 0, u""},
  };
  for (const Case& c : cases) {
    // Replace edits in place, so the buffer needs room for a longer result. The '#' filling makes
    // a missing terminator show up as extra text.
    std::vector<char16_t> buf(c.after.size() + c.s.size() + 8, u'#');
    std::copy(c.s.begin(), c.s.end(), buf.begin());
    buf[c.s.size()] = 0;
    EXPECT_EQ(VLWString::Replace(buf.data(), c.oldText.c_str(), c.newText.c_str()), c.result) << Show(c.s);
    EXPECT_EQ(std::u16string(buf.data()), c.after) << Show(c.s);
  }
  char16_t s[] = u"abc";
  EXPECT_EQ(VLWString::Replace(nullptr, u"a", u"b"), 0);
  EXPECT_EQ(VLWString::Replace(s, nullptr, u"b"), 0);
  EXPECT_EQ(VLWString::Replace(s, u"a", nullptr), 0);
  EXPECT_EQ(std::u16string(s), u"abc");
}

TEST(VLWString, ReplaceNeverGrowsBeyondItsWorkArea) {
  // 4095 units fit the work area with the NUL; one more does not, and the
  // string is then left as it was.
  std::u16string fits(4094, u'a');
  fits += u"b";
  std::vector<char16_t> buf(fits.begin(), fits.end());
  // The added zeros supply the terminator and leave ample room, so the later refusal comes from
  // the work area and not from this buffer.
  buf.resize(8192, 0);
  EXPECT_EQ(VLWString::Replace(buf.data(), u"b", u"c"), 1);
  EXPECT_EQ(VLWString::wcslen(buf.data()), 4095u);
  EXPECT_EQ(buf[4094], u'c');

  // One unit becomes two: 4095 - 1 + 2 = 4096, which is no longer below kReplaceWorkUnits.
  EXPECT_EQ(VLWString::Replace(buf.data(), u"c", u"cd"), 0);
  EXPECT_EQ(VLWString::wcslen(buf.data()), 4095u);
  EXPECT_EQ(buf[4094], u'c');

  std::u16string huge(10000, u'x');
  std::vector<char16_t> big(huge.begin(), huge.end());
  big.push_back(0);
  EXPECT_EQ(VLWString::Replace(big.data(), u"x", u"y"), 0);
  EXPECT_EQ(std::u16string(big.data()), huge);
  // Shrinking a long text also needs the whole input inside the work area.
  EXPECT_EQ(VLWString::Replace(big.data(), u"xx", u"y"), 0);
}

TEST(VLWString, TrimPlus) {
  // Spaces, tabs, slashes, backslashes and double quotes all act as separators. A run of them
  // shrinks to one space between words and vanishes at either end, so "a//b" becomes "a b".
  struct Case { std::u16string s, after; };
  const Case cases[] = {
      {u" \"a\"  b\\ ", u"a b"},
      {u"a//b", u"a b"},
      {u" \t/\\\" ", u""},
      {u"", u""},
      {u"abc", u"abc"},
      {u"  x", u"x"},
      {u"x\t\t", u"x"},
      {u"a b  c", u"a b c"},
  };
  for (const Case& c : cases) {
    std::u16string s = c.s;
    VLWString::TrimPlus(s.data());
    // s keeps its old size after the in-place edit, so the result is read through c_str() up to
    // the new NUL.
    EXPECT_EQ(std::u16string(s.c_str()), c.after) << Show(c.s);
  }
  VLWString::TrimPlus(nullptr);

  std::u16string longText;
  for (int i = 0; i < 9000; ++i) longText += u"a /";
  VLWString::TrimPlus(longText.data());
  const std::u16string squeezed(longText.c_str());
  // The 27000 input units leave 9000 letters with 8999 single spaces between them, 17999 in all,
  // so TrimPlus is not bound by the 4096-unit area of Replace.
  EXPECT_EQ(squeezed.size(), 2u * 9000 - 1);
  EXPECT_EQ(squeezed.substr(0, 5), u"a a a");
}

TEST(VLWString, WcstokKeepsItsOwnCopy) {
  std::u16string text = u"  one,two";
  EXPECT_EQ(std::u16string(VLWString::wcstok(text.c_str(), u" ,")), u"one");
  text = u"changed";  // the caller's string is not read again
  EXPECT_EQ(std::u16string(VLWString::wcstok(nullptr, u" ,")), u"two");
  // Once the text is used up, further calls with null keep returning null.
  EXPECT_EQ(VLWString::wcstok(nullptr, u" ,"), nullptr);
  EXPECT_EQ(VLWString::wcstok(nullptr, u" ,"), nullptr);

  EXPECT_EQ(VLWString::wcstok(u",, ,", u" ,"), nullptr);
  // Without delimiters the whole text is one token.
  EXPECT_EQ(std::u16string(VLWString::wcstok(u"a;b", nullptr)), u"a;b");
}

TEST(VLWString, WcstokCutsLongInputAt4000Units) {
  std::u16string longText(5000, u'x');
  const char16_t* token = VLWString::wcstok(longText.c_str(), u" ");
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(VLWString::wcslen(token), 4000u);
  // The 1000 units past kTokenSourceLimit are dropped, not kept back as a second token.
  EXPECT_EQ(VLWString::wcstok(nullptr, u" "), nullptr);
}

}  // namespace
