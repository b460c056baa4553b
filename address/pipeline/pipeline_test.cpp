/*
 * Tables of fields and expected lines check the composer and the pipeline through their C entry
 * points. The DumpGoogleMapAddr tests pass the slice by hand, so the rules for using, cutting and
 * appending it are checked without the dispatcher. The RunAddressPipeline and get_GoogleMapAddress
 * tests leave the slice to the dispatcher and look at what comes out. The two ways in treat the
 * buffer differently: the first appends to the text it finds, so its buffers are zeroed
 * beforehand, while the second empties the line itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "address/core.h"

namespace {

// Distinct letters make a slice readable by eye: A is unit 0 and T unit 19, so start 3 with length
// 4 must give DEFG.
const char16_t kTwentyUnits[] = u"ABCDEFGHIJKLMNOPQRST";

// The null defaults let a table row stop after the last field it needs; the composer skips a null
// field just as it skips an empty one.
struct Fields {
  const char16_t* street = nullptr;
  const char16_t* city = nullptr;
  const char16_t* state = nullptr;
  const char16_t* zip = nullptr;
  const char16_t* country = nullptr;
};

// The default slice of -1, -1 fails the composer's start check, so the whole street goes in. The
// buffer is zeroed because DumpGoogleMapAddr would append behind any text already there.
std::u16string Compose(const Fields& f, int slice_start = -1, int slice_length = -1) {
  char16_t line[kComposedLineUnits] = {};
  DumpGoogleMapAddr(f.street, f.city, f.state, f.zip, f.country, slice_start, slice_length, line);
  return line;
}

// The separator depends on the line having text, not on the field's place: with an empty street, B
// goes in bare and only C gets ", " before it. Skipped fields leave no doubled separator, and the
// country is never printed.
TEST(DumpGoogleMapAddr, JoinsNonEmptyFieldsWithCommaAndBlank) {
  struct Case {
    Fields fields;
    std::u16string line;
  } cases[] = {
      {{u"A", u"B"}, u"A, B"},
      {{u"", u"B", u"C"}, u"B, C"},
      {{nullptr, u"B", u"C"}, u"B, C"},
      {{u"Main St 5", u"", nullptr, u"1"}, u"Main St 5, 1"},
      {{nullptr, nullptr, nullptr, nullptr, u"US"}, u""},
      {{u"S", u"C", u"ST", u"Z", u"US"}, u"S, C, ST, Z"},
      {{nullptr, nullptr, u"ST"}, u"ST"},
      {{}, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compose(c.fields), c.line);
  }
}

// A slice counts only if start + length stays within the 20 units: 19 + 1 = 20 is taken, 18 + 4 =
// 22 falls back to the whole street. The INT_MAX rows need the sum to be made in std::size_t,
// since it would overflow an int.
TEST(DumpGoogleMapAddr, UsesTheSliceOnlyWhenItLiesInsideTheStreet) {
  struct Case {
    int start, length;
    std::u16string line;
  } cases[] = {
      {3, 4, u"DEFG, C"},
      {0, 20, u"ABCDEFGHIJKLMNOPQRST, C"},
      {19, 1, u"T, C"},
      {3, 0, u"ABCDEFGHIJKLMNOPQRST, C"},   // length 0: no cut
      {-1, 4, u"ABCDEFGHIJKLMNOPQRST, C"},  // start -1: no cut
      {-1, -1, u"ABCDEFGHIJKLMNOPQRST, C"},
      {5, -3, u"ABCDEFGHIJKLMNOPQRST, C"},
      // Slices reaching past the street's end count as no cut, so nothing
      // outside the street is read.
      {18, 4, u"ABCDEFGHIJKLMNOPQRST, C"},
      {20, 1, u"ABCDEFGHIJKLMNOPQRST, C"},
      {INT_MAX, INT_MAX, u"ABCDEFGHIJKLMNOPQRST, C"},
      {1, INT_MAX, u"ABCDEFGHIJKLMNOPQRST, C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compose({kTwentyUnits, u"C"}, c.start, c.length), c.line)
        << c.start << "+" << c.length;
  }
}

TEST(DumpGoogleMapAddr, ConvertsTheWholeLineForKoreaOnly) {
  // 山 京 道 read 산 경 도.
  const Fields hanja = {u"\u5C71", u"\u4EAC", nullptr, u"\u9053", u"KR"};
  // Street, city and postal code each hold one Hanja, so a conversion that covered the street
  // alone would fail here. The separators must come through unchanged.
  const std::u16string raw = u"\u5C71, \u4EAC, \u9053";
  const std::u16string hangul = u"\uC0B0, \uACBD, \uB3C4";
  struct Case {
    const char16_t* country;
    std::u16string line;
  } cases[] = {
      {u"KR", hangul}, {u"KP", hangul}, {u"kr", raw},   {u"JP", raw},
      {u"KRX", raw},   {u"", raw},      {nullptr, raw},
  };
  // Only the country differs from row to row, so it alone accounts for a converted or an
  // unconverted line.
  for (const auto& c : cases) {
    Fields f = hanja;
    f.country = c.country;
    EXPECT_EQ(Compose(f), c.line);
  }
}

// The text limit is 1023 units, and the cut may fall anywhere: 1000 + 2 leaves room for 21 of the
// 100 b's, and 1022 leaves room for the comma but not for the blank or X. The slice 10 + 2000 lies
// inside its 3000-unit street, so it is accepted first and cut to 1023 afterwards.
TEST(DumpGoogleMapAddr, CutsAnOverLongLineAt1023Units) {
  const std::u16string street(1000, u'a');
  const std::u16string city(100, u'b');
  const std::u16string long_street(3000, u's');
  const std::u16string almost_full(1022, u'a');
  struct Case {
    Fields fields;
    int start, length;
    std::u16string line;
  } cases[] = {
      {{street.c_str(), city.c_str()}, -1, -1, street + u", " + std::u16string(21, u'b')},
      {{street.c_str(), u"X", u"Y"}, -1, -1, street + u", X, Y"},
      {{almost_full.c_str(), u"X"}, -1, -1, almost_full + u","},
      {{long_street.c_str(), u"X"}, -1, -1, std::u16string(1023, u's')},
      {{long_street.c_str(), u"X"}, 10, 2000, std::u16string(1023, u's')},
      {{nullptr, long_street.c_str(), long_street.c_str()}, -1, -1, std::u16string(1023, u's')},
  };
  for (const auto& c : cases) {
    // The buffer sits inside a larger one whose tail must stay untouched.
    std::vector<char16_t> guarded(kComposedLineUnits + 16, 0);
    for (int i = kComposedLineUnits; i < static_cast<int>(guarded.size()); ++i) guarded[i] = u'#';
    DumpGoogleMapAddr(c.fields.street, c.fields.city, c.fields.state, c.fields.zip,
                      c.fields.country, c.start, c.length, guarded.data());
    EXPECT_EQ(std::u16string(guarded.data()), c.line);
    // Even a full line keeps its last unit as the terminator.
    EXPECT_EQ(guarded[kComposedLineUnits - 1], 0);
    for (int i = kComposedLineUnits; i < static_cast<int>(guarded.size()); ++i) {
      EXPECT_EQ(guarded[i], u'#');
    }
  }
}

// A buffer that is not cleared keeps its text, and everything goes behind
// it: the slice too, as the whole street and the other fields do.
TEST(DumpGoogleMapAddr, AppendsToTextTheBufferHolds) {
  // Held text runs straight into the street, as only city, state and postal code bring a
  // separator. The held text also makes the line non-empty for the fields that follow.
  struct Case {
    const char16_t* held;
    int start, length;
    std::u16string line;
  } cases[] = {
      {u"xy", 3, 4, u"xyDEFG, C"},                   // the slice after the text, not over it
      {u"xy", -1, -1, u"xyABCDEFGHIJKLMNOPQRST, C"},  // the whole street likewise
      {u"0123456789", 0, 2, u"0123456789AB, C"},      // no old unit is left behind the slice
  };
  for (const auto& c : cases) {
    char16_t line[kComposedLineUnits] = {};
    // Copies the text without its terminator; the zeroed buffer supplies that.
    std::char_traits<char16_t>::copy(line, c.held, std::char_traits<char16_t>::length(c.held));
    DumpGoogleMapAddr(kTwentyUnits, u"C", nullptr, nullptr, u"US", c.start, c.length, line);
    EXPECT_EQ(std::u16string(line), c.line) << c.start << "+" << c.length;
  }
  // Appending stops at the line's capacity, the slice included.
  std::vector<char16_t> line(kComposedLineUnits, 0);
  // Filling all but three units leaves room for two and the terminator, so DEFG is cut to DE.
  std::fill(line.begin(), line.begin() + kComposedLineUnits - 3, u'z');
  DumpGoogleMapAddr(kTwentyUnits, nullptr, nullptr, nullptr, u"US", 3, 4, line.data());
  EXPECT_EQ(std::u16string(line.data()), std::u16string(kComposedLineUnits - 3, u'z') + u"DE");
}

TEST(DumpGoogleMapAddr, NullBufferIsLeftAlone) {
  // Nothing to write to; the call must simply return.
  DumpGoogleMapAddr(u"A", u"B", u"C", u"D", u"KR", 0, 1, nullptr);
  char16_t line[kComposedLineUnits] = {};
  DumpGoogleMapAddr(u"A", u"B", nullptr, nullptr, nullptr, 0, 1, line);
  EXPECT_EQ(std::u16string(line), u"A, B");
}

// A single blank is text, so such a field would be joined to the line. Lengths count UTF-16 units:
// one Hangul syllable and b make 2.
TEST(IsEmptyString, NullAndEmptyAlike) {
  EXPECT_TRUE(IsEmptyString(nullptr));
  EXPECT_TRUE(IsEmptyString(u""));
  EXPECT_FALSE(IsEmptyString(u" "));
  EXPECT_EQ(wcslenb(u""), 0);
  EXPECT_EQ(wcslenb(u"\uAC00b"), 2);
  EXPECT_EQ(wcslenb(nullptr), 0);
}

// The returned slice tells what the line really took, not what was asked for: a 3000-unit street
// gives {0, 1023}. In the first row "Suite 100, " fills units 0 to 10, so the cut starts at 11 and
// runs for 16.
TEST(RunAddressPipeline, ReturnsTheSliceTheLineHolds) {
  const std::u16string long_street(3000, u's');
  const char16_t street_with_nul[] = u"Main\0Street 5";
  struct Case {
    AddressFields fields;
    std::u16string line;
    StreetSlice slice;
  } cases[] = {
      {{u"Suite 100, 1600 Main Street", u"Springfield", u"IL", nullptr, u"US"},
       u"1600 Main Street, Springfield, IL", {11, 16}},
      // Without a country the dispatcher is not asked: the whole street.
      {{u"Suite 100, 1600 Main Street", u"Springfield"},
       u"Suite 100, 1600 Main Street, Springfield", {0, 27}},
      {{u"Rua 1", u"X", nullptr, nullptr, u"MO"}, u"Rua 1, X", {0, 5}},
      // The street ends at its first U+0000, for the slice as for the line.
      {{street_with_nul, u"X", nullptr, nullptr, u"ZZ"}, u"Main, X", {0, 4}},
      {{nullptr, u"B", u"C"}, u"B, C", {0, 0}},
      {{u"", u"B", nullptr, nullptr, u"US"}, u"B", {0, 0}},
      {{}, u"", {0, 0}},
      {{long_street.c_str(), u"X"}, std::u16string(1023, u's'), {0, 1023}},
  };
  for (const auto& c : cases) {
    char16_t line[kComposedLineUnits];
    std::fill_n(line, kComposedLineUnits, u'#');  // old contents do not matter
    const StreetSlice slice = RunAddressPipeline(c.fields, line);
    EXPECT_EQ(std::u16string(line), c.line);
    EXPECT_EQ(slice.start, c.slice.start) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(slice.length, c.slice.length) << std::string(c.line.begin(), c.line.end());
    // The street comes first in the line, so the line's first slice.length units must equal the
    // street from slice.start on. The null check keeps the pointer arithmetic off a missing
    // street.
    if (c.fields.street != nullptr && slice.length > 0) {
      EXPECT_EQ(std::u16string(line, slice.length),
                std::u16string(c.fields.street + slice.start, slice.length));
    }
  }
}

std::string PrintedLine(const Fields& f) {
  testing::internal::CaptureStdout();
  get_GoogleMapAddress(f.street, f.city, f.state, f.zip, f.country);
  return testing::internal::GetCapturedStdout();
}

// Each unit prints as four uppercase hex digits with nothing between: "A, B" gives 0041, 002C,
// 0020, 0042. An empty line still prints its newline.
TEST(get_GoogleMapAddress, PrintsTheLineAsHexUnits) {
  struct Case {
    Fields fields;
    std::string out;
  } cases[] = {
      {{u"A", u"B"}, "0041002C00200042\n"},
      {{u"\uAC00z"}, "AC00007A\n"},
      {{}, "\n"},
      {{nullptr, nullptr, nullptr, nullptr, u"KR"}, "\n"},
      // No country known to the dispatcher: the whole street.
      {{u"Rua 1", nullptr, nullptr, nullptr, u"MO"}, "00520075006100200031\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrintedLine(c.fields), c.out);
  }
}

}  // namespace
