#include <gtest/gtest.h>

#include <string_view>

#include "address/east_asia.h"
#include "street_cases.h"
#include "street_scan.h"

namespace {

using east_asia_test::ExpectCut;
using east_asia_test::StreetCase;

void Kr(const char16_t* street, int& start, int& length) { KR_Street(street, start, length); }

TEST(KrStreet, KeepsTheHouseNumberAfterALocalityKeyword) {
  const StreetCase cases[] = {
      {u"서울시 강남구 역삼동 123-45번지 5층", u"서울시 강남구 역삼동 123-45번지"},
      {u"역삼동 12", u"역삼동 12"},
      {u"역삼동12번지", u"역삼동12번지"},
      {u"종로2가 12번지 3층", u"종로2가 12번지"},
      {u"강남대로 123, 4층", u"강남대로 123"},
      {u"역삼동 12-3 대림빌딩 5층", u"역삼동 12-3"},
      {u"역삼리 十二", u"역삼리 十二"},
      {u"동12", u"동12"},
      {u"역삼洞 7호", u"역삼洞 7호"},
      {u"역삼\uFA05 7號 2층", u"역삼\uFA05 7號"},
      {u"수원시 팔달구 인계동 １２", u"수원시 팔달구 인계동 １２"},
      {u"역삼동 12 3층 5층", u"역삼동 12"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Kr);
}

TEST(KrStreet, JoinsKeywordNumbers) {
  const StreetCase cases[] = {
      {u"역삼동 12번지 3호", u"역삼동 12번지 3호"},
      {u"역삼동 12번지 3호 대림빌딩", u"역삼동 12번지 3호"},
      {u"역삼동 12,13번지", u"역삼동 12,13번지"},
      {u"역삼동 12번지3호", u"역삼동 12번지3호"},
      {u"역삼동 番地", nullptr},
      {u"역삼동 12番地 3號", u"역삼동 12番地 3號"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Kr);
}

TEST(KrStreet, MountainLotMarkerMayStandBetweenKeywordAndNumber) {
  const StreetCase cases[] = {
      {u"역삼동 산12번지", u"역삼동 산12번지"},
      {u"역삼동 산 12번지 대림빌딩", u"역삼동 산 12번지"},
      {u"역삼동 山12번지", u"역삼동 山12번지"},
      {u"역삼동 산 12", u"역삼동 산 12"},
      // Without the space after the keyword the marker does not bridge.
      {u"역삼동산12번지", nullptr},
      // The space measured with the number stands where the last form wants it.
      {u"역삼동 산  12번지", u"역삼동 산  12번지"},
      {u"역삼동  12번지", u"역삼동  12번지"},
      {u"역삼동   12번지", nullptr},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Kr);
}

TEST(KrStreet, IgnoresNumbersThatAreNoHouseNumbers) {
  const StreetCase cases[] = {
      {u"테헤란로12길 34", nullptr},
      {u"역삼동 1-2-3 빌딩", nullptr},
      {u"역삼동 12345", nullptr},
      {u"역삼동 B12", nullptr},
      {u"역삼동 12A", nullptr},
      {u"12번지", nullptr},
      {u"번지", nullptr},
      {u"가", nullptr},
      {u"", nullptr},
      {u"대림빌딩", nullptr},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Kr);
}

// The number of a branch road belongs to the road's name: it is never taken
// for a house number, with or without a space before it, and whatever
// syllable stands between it and 길.  The house number after the branch road
// has no locality keyword before it, so the field stays whole.
TEST(KrStreet, RoadBranchNumbersAreNoHouseNumbers) {
  const StreetCase cases[] = {
      {u"금정구 부산대학로63번길 2", nullptr},
      {u"서초구 서초대로 78길 22", nullptr},
      {u"테헤란로 12길 34", nullptr},
      {u"종로구 새문안로5가길 28", nullptr},
      {u"고덕로20마길 29", nullptr},
      {u"보문로34나길 3", nullptr},
      {u"테헤란로12길", nullptr},
      {u"테헤란로 12 길", nullptr},
      // Unaffected: a plain house number, 가 as a locality keyword (종로2가),
      // and a number followed by a syllable that is no branch marker.
      {u"강남구 역삼동 737", u"강남구 역삼동 737"},
      {u"종로2가 12번지 3층", u"종로2가 12번지"},
      {u"종로2가 12", u"종로2가 12"},
      {u"역삼동 12 대림빌딩", u"역삼동 12"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Kr);
}

// A Latin word after a space (a building name) leaves the house number
// alone; a letter written against the number still puts it in a Latin
// context, and F or f after a space is still a floor.
TEST(KrStreet, LatinWordAfterASpaceIsNoLatinContext) {
  const StreetCase cases[] = {
      {u"완산구 서신천변로 50 GS25 서신중앙점", u"완산구 서신천변로 50"},
      {u"역삼동 12 Tower", u"역삼동 12"},
      {u"역삼동 B12", nullptr},
      {u"역삼동 12A", nullptr},
      {u"역삼동 B 12", nullptr},
      {u"역삼동 12 F", u"역삼동"},
      {u"역삼동 12 f", u"역삼동"},
      {u"역삼동 12F", u"역삼동"},
      {u"역삼동 12 Ｆ", u"역삼동 12"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Kr);
}

// Fullwidth and typographic dashes join the groups of a number like '-'.
TEST(KrStreet, DashStandInsJoinTheGroupsOfANumber) {
  const StreetCase cases[] = {
      {u"대구광역시 수성구 범어동 ３５６－２", u"대구광역시 수성구 범어동 ３５６－２"},
      {u"대구광역시 수성구 범어동 356-2", u"대구광역시 수성구 범어동 356-2"},
      {u"역삼동 12\u22123 대림빌딩", u"역삼동 12\u22123"},
      {u"역삼동 123－45번지 5층", u"역삼동 123－45번지"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Kr);
}

TEST(KrStreet, FloorNumbersCutProvisionally) {
  const StreetCase cases[] = {
      {u"역삼동 12F", u"역삼동"},
      {u"역삼동 12 F", u"역삼동"},
      {u"역삼동 12f", u"역삼동"},
      {u"역삼동 3층 12", u"역삼동"},
      {u"서울 5층", u"서울"},
      {u"서울 5樓", u"서울"},
      {u"서울 5層", u"서울"},
      // A fullwidth Ｆ is a Latin letter, not a floor letter: the number is ignored.
      {u"역삼동 12Ｆ", nullptr},
      // A field that begins with its floor number keeps nothing, which the
      // pipeline reads as no cut.
      {u"5층", u""},
      {u"12F", u""},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Kr);
}

// A number of five or more groups leaves the group counts of the number read
// before it (the 12 further right) in place, so it passes as a house number.
TEST(KrStreet, FiveGroupNumberSeesThePreviousGroupCounts) {
  ExpectCut({u"역삼동 1-2-3-4-5 12", u"역삼동 1-2-3-4-5"}, Kr);
  ExpectCut({u"역삼동 1-2-3-4-5", nullptr}, Kr);
}

TEST(KrStreet, LeavesACallerSliceAloneWithoutACut) {
  int start = 7, length = 9;
  KR_Street(u"대림빌딩", start, length);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(length, 9);
  KR_Street(nullptr, start, length);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(length, 9);
}

TEST(KrStreet, FloorKeywords) {
  for (char16_t c : std::u16string_view(u"층樓層")) EXPECT_TRUE(IsKorFloorKW(c)) << static_cast<int>(c);
  for (char16_t c : std::u16string_view(u"Ff階楼0 ")) EXPECT_FALSE(IsKorFloorKW(c)) << static_cast<int>(c);
}

}  // namespace
