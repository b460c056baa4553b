// Streets of 1 to 4,000 code units through the western driver for every
// country that has a western extractor: the slices must stay exactly what they
// were before the extractors were given the street's length instead of
// measuring it at every segment.
//
// The digest was taken from the driver as it was before that change.  A
// deliberate change of the tokenizer or of an extractor that moves slices
// changes it too: check the new slices, then put the printed value here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "address/core.h"
#include "address/western.h"

namespace {

// Pieces of western streets: names, keywords of several languages, numbers,
// ordinals, number signs, separators of every kind, Cyrillic and Greek words,
// a word too long to type, and runs of spaces.
const char16_t* const kPieces[] = {
    u"12",        u"1600",      u"3rd",       u"21st",     u"12B",       u"A12",
    u"Main",      u"St",        u"Street",    u"Avenue",   u"Rd.",       u"Suite",
    u"Floor",     u"Apt",       u"Lane",      u"Alley",    u"No.",       u"No",
    u"Sec.",      u"Road",      u"Jalan",     u"Rue",      u"de",        u"la",
    u"Straße",    u"strasse",   u"Via",       u"Calle",    u"N\u00BA",   u"3\u00BA",
    u"2\u00AA",   u"piso",      u"Kat:",      u"Sok.",     u"ulica",     u"\u0443\u043B\u0438\u0446\u0430",
    u"\u0434\u043E\u043C", u"\u03BF\u03B4\u03CC\u03C2", u"II",      u"NW",       u"Bldg",      u"Tower",
    u"&",         u",",         u" , ",       u" - ",      u" / ",       u"(",
    u")",         u";",         u":",         u"\u2013",   u"-",         u"'",
    u"#",         u"   ",       u" ",         u" ",        u" ",         u"Pneumonoultramicroscopicsilicovolcanoconiosis",
};

std::u16string MakeStreet(std::size_t length, uint32_t seed) {
  std::u16string s;
  uint32_t x = seed * 2654435761u + 12345;
  while (s.size() < length) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s += kPieces[x % std::size(kPieces)];
    if (x & 0x100) s += u' ';
  }
  s.resize(length);
  return s;
}

std::u16string Repeat(const std::u16string& unit, std::size_t length) {
  std::u16string s;
  while (s.size() < length) s += unit;
  s.resize(length);
  return s;
}

std::vector<std::size_t> Lengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 1; n <= 160; ++n) lengths.push_back(n);
  for (std::size_t n : {255, 256, 257, 500, 1000, 1023, 1024, 2047, 2048, 3999, 4000}) {
    lengths.push_back(n);
  }
  return lengths;
}

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

TEST(StreetLengthIdentity, SlicesOfStreetsUpTo4000UnitsAreUnchanged) {
  const char16_t* const countries[] = {
      u"TW", u"CN", u"HK", u"JP", u"KR", u"KP", u"IN", u"MY", u"FR", u"DE", u"IT", u"ES",
      u"PT", u"NL", u"SE", u"CH", u"AT", u"FI", u"NO", u"DK", u"ID", u"BE", u"BR", u"MX",
      u"HU", u"TR", u"PL", u"US", u"SG", u"CA", u"UK", u"AU", u"RU", u"GR"};
  uint64_t digest = 14695981039346656037ull;
  auto mix = [&](int64_t v) { digest = (digest ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
  int cut = 0;
  for (const char16_t* code : countries) {
    const int country = GetCountryCodeIndex(code);
    ASSERT_GE(country, 0);
    for (std::size_t n : Lengths()) {
      const std::u16string streets[] = {
          MakeStreet(n, static_cast<uint32_t>(n * 131 + country)),
          MakeStreet(n, static_cast<uint32_t>(n * 7 + 1)),
          Repeat(u" , ", n),
          Repeat(u"12 Main St, ", n),
          Repeat(u"Rue de la Paix 5, ", n),
      };
      for (const std::u16string& street : streets) {
        int start = -1;
        int length = -1;
        GetStreet(street.c_str(), start, length, country);
        if (start >= 0 && length > 0) {
          ASSERT_LE(static_cast<std::size_t>(start) + static_cast<std::size_t>(length),
                    street.size());
          ++cut;
        }
        mix(start);
        mix(length);
      }
    }
  }
  EXPECT_GT(cut, 1000);
  EXPECT_EQ(Hex(digest), "0x8b5b8249b655ca84") << "slice digest";
}

}  // namespace
