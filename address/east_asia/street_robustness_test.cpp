// Every extractor on short, long and random fields: each call either leaves
// the caller's slice alone or keeps a prefix of the field, and no scan reads
// outside the field (the fields live in heap blocks of exactly their size, so
// the sanitizer build catches any stray read).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "address/country_codes.h"
#include "address/east_asia.h"
#include "street_cases.h"

namespace {

using addr::east_asia::street_cases::kPreset;
using addr::east_asia::street_cases::Slice;
using addr::east_asia::street_cases::Utf8;

// Digits, numerals, separators, the keywords of all three scans, Latin
// letters, spaces and some plain text.
constexpr std::u16string_view kAlphabet =
    u"0123456789１２〇一二三十 ,-./\\~之のノ"
    u"번지호號号동洞\uFA05로路가街리里\uF9E9읍면층樓層Ff산山길"
    u"丁目番町地区村階館棟巷弄鄰邻道東西南北中东段室楼"
    u"ABｚ서울銀座ビル";

struct Extractor {
  const char* name;
  void (*run)(const char16_t*, int&, int&);
};

template <int kCountry>
void Chi(const char16_t* s, int& a, int& b) {
  TW_CN_Street(s, a, b, kCountry);
}

constexpr Extractor kExtractors[] = {
    {"KR_Street", KR_Street},      {"JP_Street", JP_Street},
    {"TW_CN_Street CN", Chi<addr::kCN>},  {"TW_CN_Street HK", Chi<addr::kHK>},
    {"TW_CN_Street TW", Chi<addr::kTW>},  {"TW_CN_Street SG", Chi<addr::kSG>},
};

void CheckAll(std::u16string_view field) {
  auto block = std::make_unique<char16_t[]>(field.size() + 1);
  field.copy(block.get(), field.size());
  block[field.size()] = 0;
  for (const Extractor& e : kExtractors) {
    Slice got;
    e.run(block.get(), got.start, got.length);
    const bool untouched = got.start == kPreset && got.length == kPreset;
    const bool prefix = got.start == 0 && got.length >= 0 &&
                        got.length <= static_cast<int>(field.size());
    ASSERT_TRUE(untouched || prefix)
        << e.name << " on " << Utf8(field) << ": " << got.start << ", " << got.length;
  }
}

TEST(StreetRobustness, EmptyAndOneUnitFields) {
  CheckAll(u"");
  for (char16_t a : kAlphabet) CheckAll(std::u16string(1, a));
}

TEST(StreetRobustness, EveryTwoUnitField) {
  for (char16_t a : kAlphabet) {
    for (char16_t b : kAlphabet) CheckAll(std::u16string{a, b});
  }
}

TEST(StreetRobustness, RandomMixes) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 20000; ++round) {
    std::u16string field(rng() % 24, u' ');
    for (char16_t& c : field) c = kAlphabet[rng() % kAlphabet.size()];
    CheckAll(field);
  }
}

TEST(StreetRobustness, LongFields) {
  std::mt19937 rng(7);
  std::u16string random(3000, u' ');
  for (char16_t& c : random) c = kAlphabet[rng() % kAlphabet.size()];
  CheckAll(random);
  CheckAll(std::u16string(3000, u'1'));
  CheckAll(std::u16string(3000, u' '));
  std::u16string repeated;
  while (repeated.size() < 3000) repeated += u"역삼동 12-3번지 之5 ";
  CheckAll(repeated);
}

// Without a cut an extractor leaves whatever the caller put in the slice.
TEST(StreetRobustness, CallerSliceStaysWithoutACut) {
  for (const Extractor& e : kExtractors) {
    for (const char16_t* street : {u"", u"빌딩 ビル 大樓", static_cast<const char16_t*>(nullptr)}) {
      int start = 7, length = 9;
      e.run(street, start, length);
      EXPECT_EQ(start, 7) << e.name;
      EXPECT_EQ(length, 9) << e.name;
    }
  }
}

// Long fields still give the cut their pattern asks for.
TEST(StreetRobustness, LongFieldsKeepTheirHouseNumber) {
  const std::u16string filler(2980, u'빌');
  const std::u16string kr = filler + u"역삼동 12번지 5층";
  Slice got;
  KR_Street(kr.c_str(), got.start, got.length);
  EXPECT_EQ(got.start, 0);
  EXPECT_EQ(got.length, static_cast<int>(filler.size()) + 8);
}

}  // namespace
