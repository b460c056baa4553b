/*
 * Checks the formatter of VLWString in two ways: against expected texts written out in the tests,
 * and against the C library's snprintf over many generated directives. Helper F runs a UTF-16
 * format and C runs a narrow one, while U and Show carry text between the two forms so that
 * results can be compared. Integer directives on which the two formatters disagree are skipped by
 * DocumentedDifference, and the DocumentedDifferences test pins examples with both outputs. A
 * change to one of those rules therefore touches the skip function and the tables together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "test_text.h"
#include "util/VLWString.h"

namespace {

// Formats into a generous buffer and checks that the count matches the text.
template <typename... Args>
std::u16string F(const std::u16string& format, Args... args) {
  // The '#' fill exposes a missing terminator, because wcslen would then count past n. swprintf is
  // given no buffer size, so the text and its terminator must fit in these 4096 units. Arguments
  // pass through C varargs and must have the type the directive reads, such as long long for %ld.
  std::vector<char16_t> out(4096, u'#');
  const int n = VLWString::swprintf(out.data(), format.c_str(), args...);
  EXPECT_EQ(n, static_cast<int>(VLWString::wcslen(out.data()))) << Show(format);
  return std::u16string(out.data());
}

template <typename... Args>
std::string C(const std::string& format, Args... args) {
  // snprintf cuts its text at 511 characters, so a comparison with a longer result needs a larger
  // buffer here.
  char out[512];
  std::snprintf(out, sizeof out, format.c_str(), args...);
  return out;
}

// ---- the table of edge cases ------------------------------------------------

TEST(VLWStringFormat, Integers) {
  EXPECT_EQ(F(u"%5d|%-5d|%05d", 42, 42, -42), u"   42|42   |-0042");
  EXPECT_EQ(F(u"%#x", 255), u"0xff");
  EXPECT_EQ(F(u"%#X", 255), u"0xFF");
  EXPECT_EQ(F(u"%#x", 0), u"0x0");
  EXPECT_EQ(F(u"%#o", 8), u"010");
  // The prefix is written apart from the digits, and the value 0 still yields one digit, so "0"
  // and "0" make "00". In the next case 8 is "10", the precision makes it "010", and the prefix
  // gives "0010".
  EXPECT_EQ(F(u"%#o", 0), u"00");
  EXPECT_EQ(F(u"%#.3o", 8), u"0010");
  EXPECT_EQ(F(u"%.0d", 0), u"0");
  // Precision raises the digits to three, "005", and the 0 flag then fills the other five
  // positions of the width with zeros.
  EXPECT_EQ(F(u"%08.3d", 5), u"00000005");
  EXPECT_EQ(F(u"%+08.3d", 5), u"+0000005");
  EXPECT_EQ(F(u"%#010x", 255), u"0x000000ff");
  EXPECT_EQ(F(u"%-#8x|", 255), u"0xff    |");
  EXPECT_EQ(F(u"%- 5d|%+ d", 7, 7), u" 7   |+7");
  // The h qualifier is accepted but does not narrow the value: the whole int is printed.
  EXPECT_EQ(F(u"%hd", 70000), u"70000");
  EXPECT_EQ(F(u"%d", INT_MIN), u"-2147483648");
  EXPECT_EQ(F(u"%u", 4294967295u), u"4294967295");
  EXPECT_EQ(F(u"%ld|%lx|%lu", static_cast<long long>(INT64_MIN), 0xFEDCBA9876543210ull, UINT64_MAX),
            u"-9223372036854775808|fedcba9876543210|18446744073709551615");
  EXPECT_EQ(F(u"%lo", UINT64_MAX), u"1777777777777777777777");
  // A negative starred width means left alignment with its absolute value, so -3 gives "3  ".
  EXPECT_EQ(F(u"%*d|%-*d|%*d", 4, 1, 3, 2, -3, 3), u"   1|2  |3  ");
  EXPECT_EQ(F(u"%.*d|%.*d", 3, 7, -5, 7), u"007|7");
  EXPECT_EQ(F(u"%.d", 0), u"0");
}

TEST(VLWStringFormat, LongNumbersAreWrittenWhole) {
  // Precision and width far beyond any work area go straight to the output.
  const std::u16string padded = F(u"%.300d", -12);
  // One sign and 300 digits: 298 precision zeros, then "12" at index 299.
  EXPECT_EQ(padded.size(), 301u);
  EXPECT_EQ(padded.substr(0, 3), u"-00");
  EXPECT_EQ(padded.substr(299), u"12");
  EXPECT_EQ(F(u"%1000x", 1).size(), 1000u);
}

TEST(VLWStringFormat, PointersCharactersStrings) {
  EXPECT_EQ(F(u"%p", reinterpret_cast<void*>(0x1234)), u"0000000000001234");
  // The prefix takes two of the 16 positions, as for x.
  EXPECT_EQ(F(u"%#p", reinterpret_cast<void*>(0x1234)), u"0x00000000001234");
  // A written width replaces the default of 16 and its zero padding, so the fill is spaces.
  EXPECT_EQ(F(u"%6p", reinterpret_cast<void*>(0x1234)), u"  1234");
}

// A starred width of 0 is still a width: no default 16-digit padding.
TEST(VLWStringFormat, StarredZeroWidthIsAWidthForPointers) {
  const auto p = reinterpret_cast<void*>(0x1234);
  EXPECT_EQ(F(u"%*p", 0, p), u"1234");
  EXPECT_EQ(F(u"%-*p|", 0, p), u"1234|");
  EXPECT_EQ(F(u"%#*p", 0, static_cast<void*>(nullptr)), u"0x0");
  EXPECT_EQ(F(u"%*p", 6, p), u"  1234");
  EXPECT_EQ(F(u"%*p", -6, p), u"1234  ");
  // Without any width the default stays.
  EXPECT_EQ(F(u"%-p|", p), u"1234            |");
  // The value 0 still has one digit, so "0x" and that digit leave 13 padding zeros.
  EXPECT_EQ(F(u"%#p", static_cast<void*>(nullptr)), u"0x00000000000000");
}

TEST(VLWStringFormat, StringsAndCharacters) {
  EXPECT_EQ(F(u"%s", static_cast<const char16_t*>(nullptr)), u"<NULL>");
  EXPECT_EQ(F(u"%8s|", static_cast<const char16_t*>(nullptr)), u"  <NULL>|");
  EXPECT_EQ(F(u"%.2s", u"abcdef"), u"ab");
  EXPECT_EQ(F(u"%-4c|", u'A'), u"A   |");
  // Only the width and "-" reach the padding of a character; the 0 flag and the precision have no
  // effect.
  EXPECT_EQ(F(u"%05.3c|", u'A'), u"    A|");
  EXPECT_EQ(F(u"%c", 0x1AC00 + 1), u"\uAC01");  // low 16 bits
  EXPECT_EQ(F(u"%ls|%lc", u"\uD55C", u'\uAE00'), u"\uD55C|\uAE00");
  EXPECT_EQ(F(u"%05s", u"ab"), u"   ab");
}

TEST(VLWStringFormat, StoresTheCountWithN) {
  int count = -1;
  long long wide = -1;
  EXPECT_EQ(F(u"ab%ncd%ln!", &count, &wide), u"abcd!");
  // The count covers units written before the directive: 2 after "ab", then 4 after "cd". %n
  // stores through an int pointer and %ln through a long long pointer, so the argument types must
  // match.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(wide, 4);
}

TEST(VLWStringFormat, NetworkAddresses) {
  const uint16_t ip[4] = {192, 168, 0, 1};
  const uint16_t mac[6] = {0, 17, 34, 171, 205, 239};
  EXPECT_EQ(F(u"%a", ip), u"192.168.0.1");
  EXPECT_EQ(F(u"%lA", mac), u"00:11:22:AB:CD:EF");
  EXPECT_EQ(F(u"%la", mac), u"00:11:22:ab:cd:ef");
  EXPECT_EQ(F(u"%14a|%-14a|", ip, ip), u"   192.168.0.1|192.168.0.1   |");
  EXPECT_EQ(F(u"%+#014.2a", ip), u"   192.168.0.1");  // only width and - apply
  // Values above 255 are written whole rather than cut.
  const uint16_t wide[6] = {256, 65535, 1, 2, 3, 4};
  // Without l only the first four values are read. With l six are read, so the array must hold
  // six.
  EXPECT_EQ(F(u"%a", wide), u"256.65535.1.2");
  EXPECT_EQ(F(u"%lA", wide), u"100:FFFF:01:02:03:04");
  EXPECT_EQ(F(u"%a", static_cast<const uint16_t*>(nullptr)), u"<NULL>");
}

TEST(VLWStringFormat, UnknownConversionsAndTheEnd) {
  EXPECT_EQ(F(u"%y"), u"%y");
  EXPECT_EQ(F(u"100%"), u"100%");
  EXPECT_EQ(F(u"%%|%5%"), u"%|%");
  EXPECT_EQ(F(u"%F", 1.0), u"%F");
  // The first l is taken as the qualifier, the second is written back as "%l", and the d is then
  // plain text. The argument is never read.
  EXPECT_EQ(F(u"%lld", 5LL), u"%ld");  // the second l is an unknown conversion
  // When the format ends inside a directive, one "%" is written and the flags, width and precision
  // already parsed are dropped.
  EXPECT_EQ(F(u"%-08.3"), u"%");
  EXPECT_EQ(F(u"%l"), u"%");
  EXPECT_EQ(F(u""), u"");
  char16_t out[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(VLWString::swprintf(out, nullptr), 0);
  EXPECT_EQ(out[0], 0);
}

TEST(VLWStringFormat, FloatingPoint) {
  struct Case { std::u16string format; double value; std::u16string expected; };
  // Rounding can move the decimal point. For 9.96 with one decimal, the digits 9, 9 and 6 carry to
  // 10.0. The g form picks its style after rounding: 99.96 at three digits becomes 100, whose
  // exponent 2 is below the precision 3, so the f form is used.
  const Case cases[] = {
      {u"%e", 15.0, u"1.500000e+001"},
      {u"%.2e", 0.000123, u"1.23e-004"},
      {u"%E", 0.0, u"0.000000E+000"},
      {u"%.0e", 9.6, u"1e+001"},
      {u"%#.0e", 9.6, u"1.e+001"},
      {u"%.1e", 9.96, u"1.0e+001"},
      {u"%e", 1e300, u"1.000000e+300"},
      {u"%e", -1e-300, u"-1.000000e-300"},
      {u"%f", 0.05, u"0.050000"},
      {u"%.1f", 0.05, u"0.1"},
      {u"%.0f", 0.5, u"1"},
      {u"%.2f", 0.009, u"0.01"},
      {u"%.2f", 0.0004, u"0.00"},
      {u"%.2f", 0.096, u"0.10"},
      {u"%.0f", 2.5, u"3"},
      {u"%.1f", 9.96, u"10.0"},
      {u"%.1f", 99.97, u"100.0"},
      {u"%#.0f", 3.0, u"3."},
      {u"%f", -0.0, u"0.000000"},
      {u"%.3f", 1234.5678, u"1234.568"},
      {u"%+.1f|", 1.25, u"+1.3|"},
      {u"% .1f", 1.0, u" 1.0"},
      {u"%08.2f", -3.14159, u"-0003.14"},
      {u"%-8.2f|", 3.14159, u"3.14    |"},
      {u"%8.2f", 3.14159, u"    3.14"},
      {u"%g", 100000.0, u"100000"},
      {u"%g", 1000000.0, u"1e+006"},
      {u"%g", 0.0001, u"0.0001"},
      {u"%G", 0.00001, u"1E-005"},
      {u"%g", 0.0, u"0"},
      {u"%g", 1.5, u"1.5"},
      {u"%.0g", 123.0, u"1e+002"},
      {u"%#g", 1.5, u"1.50000"},
      {u"%g", 123456789.0, u"1.23457e+008"},
      {u"%G", 2.5e-7, u"2.5E-007"},
      {u"%.3g", 99.96, u"100"},
      {u"%g", -0.0, u"0"},
  };
  for (const Case& c : cases) EXPECT_EQ(F(c.format, c.value), c.expected) << Show(c.format) << " " << c.value;
}

TEST(VLWStringFormat, FloatingPointExtremesStayInsideTheWorkAreas) {
  // DBL_MAX in f form with the largest precision: 309 integer digits, the
  // point and 350 decimals.
  const std::u16string big = F(u"%.400f", 1.7976931348623157e308);
  // The requested 400 decimals are capped at 350.
  EXPECT_EQ(big.size(), 309u + 1 + 350);
  EXPECT_EQ(big.substr(0, 3), u"179");
  // One digit, the point, 350 decimals and the five units of "e+308".
  EXPECT_EQ(F(u"%.400e", 1.7976931348623157e308).size(), 1u + 1 + 350 + 5);
  EXPECT_EQ(F(u"%e", 4.9406564584124654e-324), u"4.940656e-324");
  const std::u16string tiny = F(u"%.350f", 4.9406564584124654e-324);
  EXPECT_EQ(tiny.size(), 352u);
  // The first nonzero digit stands at decimal place 324, so 323 zeros follow the point.
  EXPECT_EQ(tiny.substr(0, 325), u"0." + std::u16string(323, u'0'));
  EXPECT_EQ(tiny.substr(325, 3), u"494");
  // Rounding at the third decimal lies far before the first nonzero digit, so no digits are made
  // and zeros are written instead.
  EXPECT_EQ(F(u"%.3f", 4.9406564584124654e-324), u"0.000");
  EXPECT_EQ(F(u"%.2f", 1e15), u"1000000000000000.00");
}

TEST(VLWStringFormat, InfinitiesAndNaN) {
  const double inf = INFINITY;
  struct Case { std::u16string format; double value; std::u16string expected; };
  // The sign comes from the sign bit, so a NaN can carry a minus too. The 0 flag is ignored:
  // "-inf" in a width of 6 gets two spaces.
  const Case cases[] = {
      {u"%f", inf, u"inf"},          {u"%e", -inf, u"-inf"},
      {u"%+g", inf, u"+inf"},        {u"% f", inf, u" inf"},
      {u"%E", inf, u"INF"},          {u"%G", -inf, u"-INF"},
      {u"%f", std::nan(""), u"nan"}, {u"%f", -std::nan(""), u"-nan"},
      {u"%G", std::nan(""), u"NAN"}, {u"%06f", -inf, u"  -inf"},
      {u"%-6f|", inf, u"inf   |"},   {u"%.2f", inf, u"inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(F(c.format, c.value), c.expected) << Show(c.format);
}

TEST(VLWStringFormat, ResultCountAndAnsiFormat) {
  char16_t out[16];
  EXPECT_EQ(VLWString::swprintf(out, u"%d", 123), 3);
  EXPECT_EQ(std::u16string(out), u"123");
  // The byte 0xE9 is expected as the unit 0xFFE9, its value as a sign-extended char, and not as
  // 0x00E9. The argument of %s is still UTF-16 text, although the format is narrow.
  EXPECT_EQ(VLWString::swprintf_fromAnsi(out, "%s=%d\xE9", u"k", 5), 4);
  EXPECT_EQ(std::u16string(out), u"k=5\uFFE9");

  // A format longer than the 512-unit work buffer is formatted whole.
  const std::string longFormat = std::string(600, 'x') + "%d";
  std::vector<char16_t> big(1024);
  EXPECT_EQ(VLWString::swprintf_fromAnsi(big.data(), longFormat.c_str(), 42), 602);
  EXPECT_EQ(std::u16string(big.data()).substr(598), u"xx42");
}

// ---- differential test against the C library --------------------------------

// Directives whose output is documented to differ from the C library; each
// class has its own cases in DocumentedDifferences below.
const char* DocumentedDifference(const std::string& flags, int precision, char conversion, long long value) {
  // The result is a reason to skip the comparison, or null when both formatters must agree. The
  // rules are broad: a combination is skipped even if its width happens to make both outputs
  // equal.
  const bool alt = flags.find('#') != std::string::npos;
  // With "-" the 0 flag has no effect in either formatter, so such directives stay in the
  // comparison.
  const bool zero = flags.find('0') != std::string::npos && flags.find('-') == std::string::npos;
  if (zero && precision >= 0) return "0 flag works together with a precision";
  if (value == 0 && precision == 0) return "value 0 with precision 0 prints 0";
  if (alt && conversion == 'X') return "# prefix is a lower-case 0x";
  if (alt && conversion == 'x' && value == 0) return "# prefix also for the value 0";
  if (alt && conversion == 'o' && (value == 0 || precision >= 0)) return "octal prefix is separate from the digits";
  return nullptr;
}

TEST(VLWStringFormat, IntegersAgreeWithTheCLibrary) {
  const char* flagSet = "-+ #0";
  const char* widths[] = {"", "1", "6", "14"};
  const int precisions[] = {-1, 0, 1, 4, 11};
  const char conversions[] = {'d', 'i', 'u', 'o', 'x', 'X'};
  const long long values[] = {0, 1, -1, 42, 255, INT_MIN, INT_MAX, 123456789};
  int compared = 0;
  // Each bit of the mask switches on one flag, so all 32 subsets are tried; mask 18, bits 1 and 4,
  // gives "+0".
  for (int mask = 0; mask < 32; ++mask) {
    std::string flags;
    for (int b = 0; b < 5; ++b)
      if (mask & (1 << b)) flags += flagSet[b];
    for (const char* width : widths)
      for (int precision : precisions)
        for (char conversion : conversions)
          for (long long value : values) {
            if (DocumentedDifference(flags, precision, conversion, value)) continue;
            std::string directive = "%" + flags + width;
            if (precision >= 0) directive += "." + std::to_string(precision);
            directive += conversion;
            // Both formatters read an int for these conversions, so the long long must be narrowed
            // before it enters the varargs.
            const int arg = static_cast<int>(value);
            // The angle brackets make leading and trailing padding visible in a failure message.
            ASSERT_EQ(Show(F(U("<" + directive + ">"), arg)), C("<" + directive + ">", arg)) << directive;
            ++compared;
          }
  }
  // Guards against a skip rule that grows until little is compared; the loops produce 30720
  // combinations before skipping.
  EXPECT_GT(compared, 3000);
}

TEST(VLWStringFormat, SixtyFourBitIntegersAgreeWithTheCLibrary) {
  const char* directives[] = {"%ld", "%+ld", "%-22ld|", "%022ld", "%lu", "%lx", "%#lx", "%lX", "%lo", "%#lo", "%.20ld"};
  const long long values[] = {1, -1, INT64_MIN, INT64_MAX, 0x123456789ABCDEFLL};
  for (const char* directive : directives)
    for (long long value : values) {
      std::string cFormat = directive;
      // One l already means 64 bits in VLWString, while the C library is given ll, so "%#lx"
      // becomes "%#llx". Every directive in the list needs an l, or the insert throws.
      cFormat.insert(cFormat.find('l'), "l");
      EXPECT_EQ(Show(F(U(directive), value)), C(cFormat, value)) << directive << " " << value;
    }
}

TEST(VLWStringFormat, StringsAndCharactersAgreeWithTheCLibrary) {
  const char* flags[] = {"", "-"};
  const char* widths[] = {"", "0", "3", "9"};
  const int precisions[] = {-1, 0, 2, 5, 20};
  const char* texts[] = {"", "a", "abcdef", "with space"};
  for (const char* flag : flags)
    for (const char* width : widths) {
      for (int precision : precisions)
        for (const char* text : texts) {
          std::string directive = std::string("[%") + flag + width;
          if (precision >= 0) directive += "." + std::to_string(precision);
          directive += "s]";
          // The temporary made by U lives until the end of the full expression, so the pointer
          // stays valid while F formats it.
          EXPECT_EQ(Show(F(U(directive), U(text).c_str())), C(directive, text)) << directive << " " << text;
        }
      const std::string directive = std::string("[%") + flag + width + "c]";
      EXPECT_EQ(Show(F(U(directive), u'x')), C(directive, 'x')) << directive;
    }
}

// Each documented difference, with what the C library would print beside it.
TEST(VLWStringFormat, DocumentedDifferences) {
  struct Case { const char* format; long long value; const char* ours; const char* clib; };
  const Case cases[] = {
      {"%05.3d", 5, "00005", "  005"},
      {"%08.3x", 255, "000000ff", "     0ff"},
      {"%.0d", 0, "0", ""},
      {"%.0x", 0, "0", ""},
      {"%#X", 255, "0xFF", "0XFF"},
      {"%#x", 0, "0x0", "0"},
      {"%#o", 0, "00", "0"},
      {"%#.3o", 8, "0010", "010"},
      {"%hd", 70000, "70000", "4464"},
  };
  for (const Case& c : cases) {
    const int arg = static_cast<int>(c.value);
    EXPECT_EQ(Show(F(U(c.format), arg)), c.ours) << c.format;
    // The C library's output is checked as well, so an entry that is no longer a difference fails.
    // For %hd it narrows 70000 to 70000 - 65536 = 4464.
    EXPECT_EQ(C(c.format, arg), c.clib) << c.format;
  }
  // A negative precision from * counts as 0 rather than as absent.
  EXPECT_EQ(F(u"[%.*s]", -1, u"abc"), u"[]");
  EXPECT_EQ(C("[%.*s]", -1, "abc"), "[abc]");
  // Three exponent digits, rounding half up, no sign on negative zero.
  EXPECT_EQ(F(u"%e", 15.0), u"1.500000e+001");
  EXPECT_EQ(C("%e", 15.0), "1.500000e+01");
  EXPECT_EQ(F(u"%.0f", 2.5), u"3");
  // 2.5 is an exact tie, which the C library rounds to the even digit while VLWString rounds it
  // up.
  EXPECT_EQ(C("%.0f", 2.5), "2");
  EXPECT_EQ(F(u"%.1f", -0.0), u"0.0");
  EXPECT_EQ(C("%.1f", -0.0), "-0.0");
  // p: no prefix, 16 zero-padded digits.
  EXPECT_EQ(F(u"%p", reinterpret_cast<void*>(0xAB)), u"00000000000000ab");
  // The C standard leaves the form of %p to the implementation, so this expectation holds only for
  // libraries that print a 0x prefix without padding.
  EXPECT_EQ(C("%p", reinterpret_cast<void*>(0xAB)), "0xab");
}

}  // namespace
