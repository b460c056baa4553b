// The composer against a plain form of it that finds the line's end again
// before every append: the line it builds must be byte-identical for every
// mix of fields, slices, countries and buffers, cleared or not, short or
// long enough to reach the line's capacity.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "address/core.h"
#include "address/hanja.h"

namespace {

constexpr int kCapacity = kComposedLineUnits - 1;

int LineLength(const char16_t* line) {
  int n = 0;
  while (n < kCapacity && line[n] != 0) ++n;
  return n;
}

void Append(char16_t* line, const char16_t* text) {
  int n = LineLength(line);
  while (n < kCapacity && *text != 0) line[n++] = *text++;
  line[n] = 0;
}

bool Empty(const char16_t* s) { return s == nullptr || s[0] == 0; }

void ReferenceCompose(const char16_t* street, const char16_t* city, const char16_t* state,
                      const char16_t* zip, const char16_t* country, int slice_start,
                      int slice_length, char16_t* out) {
  if (!Empty(street)) {
    bool inside = slice_start >= 0 && slice_length > 0;
    if (inside) {
      const int64_t end = int64_t{slice_start} + slice_length;
      for (int64_t i = 0; i < end && inside; ++i) inside = street[i] != 0;
    }
    if (inside) {
      // The slice goes behind what the buffer holds, like every other part.
      int n = LineLength(out);
      for (int i = 0; i < slice_length && n < kCapacity; ++i) out[n++] = street[slice_start + i];
      out[n] = 0;
    } else {
      Append(out, street);
    }
  }
  for (const char16_t* field : {city, state, zip}) {
    if (Empty(field)) continue;
    if (!Empty(out)) {
      Append(out, u",");
      Append(out, u" ");
    }
    Append(out, field);
  }
  if (!Empty(country) && (std::u16string(country) == u"KR" || std::u16string(country) == u"KP")) {
    HanjeToHangul(out);
  }
}

struct Rng {
  uint32_t x;
  uint32_t Next(uint32_t bound) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x % bound;
  }
};

TEST(ComposerIdentity, SameLineAsAppendingAtTheFoundEnd) {
  const std::u16string long_text(600, u'\u5927');  // Hanja: converted for Korea
  const std::u16string longer_text(1100, u'x');
  const std::vector<const char16_t*> fields = {
      nullptr, u"", u"A", u"Springfield", u"\u5927\u97D3\u6C11\u570B \uC11C\uC6B8",
      u"1600 Main Street, Suite 100", long_text.c_str(), longer_text.c_str(), u"04536"};
  const std::vector<const char16_t*> countries = {nullptr, u"", u"KR", u"kr", u"KP", u"US",
                                                  u"KRX"};
  const int slices[][2] = {{-1, -1}, {0, 0},     {3, 4},       {0, 1},       {0, 11},
                           {0, 12},  {5, 1000},  {2, 30},      {INT_MAX, 5}, {1, INT_MAX},
                           {-5, 3},  {10, 1023}, {599, 1},     {0, 1100}};
  Rng rng{2463534242u};
  for (int round = 0; round < 40000; ++round) {
    const char16_t* street = fields[rng.Next(fields.size())];
    const char16_t* city = fields[rng.Next(fields.size())];
    const char16_t* state = fields[rng.Next(fields.size())];
    const char16_t* zip = fields[rng.Next(fields.size())];
    const char16_t* country = countries[rng.Next(countries.size())];
    const auto& slice = slices[rng.Next(std::size(slices))];

    // A cleared buffer, as callers are told to pass, or one that still holds
    // an earlier line (the composer then appends behind it).
    std::vector<char16_t> want(kComposedLineUnits, 0), got(kComposedLineUnits, 0);
    const uint32_t prefill = rng.Next(4) == 0 ? rng.Next(1100) : 0;
    for (uint32_t i = 0; i < prefill && i < static_cast<uint32_t>(kCapacity); ++i) {
      want[i] = got[i] = static_cast<char16_t>(u'a' + i % 26);
    }

    ReferenceCompose(street, city, state, zip, country, slice[0], slice[1], want.data());
    DumpGoogleMapAddr(street, city, state, zip, country, slice[0], slice[1], got.data());
    ASSERT_EQ(want, got) << "round " << round;
  }
}

}  // namespace
