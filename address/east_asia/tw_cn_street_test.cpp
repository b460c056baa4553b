/*
 * Checks the Chinese street cut through tables of fields and the prefix each must keep. Rows pass
 * through Chi, which fixes the country, into ExpectCut, which compares the slice. The scan reads
 * from the last unit backward, so a floor near the end may write a provisional cut that a road,
 * lane or village further left replaces; several rows pin that order.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "address/country_codes.h"
#include "address/east_asia.h"
#include "street_cases.h"
#include "street_scan.h"

namespace {

using addr::east_asia::street_cases::ExpectCut;
using addr::east_asia::street_cases::StreetCase;
using addr::east_asia::IsChiFloorKW;

constexpr int kChina = addr::kCN;
constexpr int kHongKong = addr::kHK;
constexpr int kTaiwan = addr::kTW;
constexpr int kSingapore = addr::kSG;

// The country is a template argument so that each instance has the three-parameter shape ExpectCut
// calls.
template <int kCountry>
void Chi(const char16_t* street, int& start, int& length) {
  TW_CN_Street(street, start, length, kCountry);
}

TEST(TwCnStreet, KeepsTheHouseNumberAfterARoad) {
  const StreetCase cases[] = {
      {u"台北市中山區中山北路二段45巷12號3樓", u"台北市中山區中山北路二段45巷12號"},
      {u"台北市信義路五段7號", u"台北市信義路五段7號"},
      {u"中山路12號", u"中山路12號"},
      {u"中山路東12號", u"中山路東12號"},
      {u"中山北路2段12號", u"中山北路2段12號"},
      {u"中山路東2段12號5樓", u"中山路東2段12號"},
      {u"中山路12號 5F", u"中山路12號"},
      {u"中山路12,14號", u"中山路12,14號"},
      {u"中山路12", u"中山路12"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Chi<kTaiwan>);
}

TEST(TwCnStreet, ContinuationMarkAfterTheHouseNumber) {
  // In 之3 5樓 the number after the mark measures two units, 3 and the space, and the unit after
  // them is 5, no floor keyword, so the space stays in the kept text.
  const StreetCase cases[] = {
      {u"中山路一段12號之3", u"中山路一段12號之3"},
      {u"中山路一段12號之3樓", u"中山路一段12號"},
      {u"中山路一段12號之3 5樓", u"中山路一段12號之3 "},
      {u"中山路12號之", u"中山路12號"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Chi<kTaiwan>);
}

TEST(TwCnStreet, LanesAndVillages) {
  // A bare 巷 may start at most three units past the road's end: in 中山路大同巷 the road ends at 3 and 巷
  // stands at 5, but in 中山路仁愛大同巷 it stands at 7.
  const StreetCase cases[] = {
      {u"中山路12巷5弄3號", u"中山路12巷5弄3號"},
      {u"中山路12巷5弄", u"中山路12巷5弄"},
      {u"大同巷12號", u"大同巷12號"},
      {u"中山路大同巷", u"中山路大同巷"},
      {u"中山路仁愛大同巷", nullptr},
      {u"和平東路一段", u"和平東路一段"},
      {u"新竹縣竹北市中正里5鄰12號", u"新竹縣竹北市中正里5鄰12號"},
      {u"中正里5鄰", u"中正里5鄰"},
      {u"中正村12號 3樓", u"中正村12號"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Chi<kTaiwan>);
}

TEST(TwCnStreet, MainlandChina) {
  // The scan records 5号 first and overwrites it with 88号, the number that touches the road.
  const StreetCase cases[] = {
      {u"北京市朝阳区建国路88号SOHO现代城5号楼", u"北京市朝阳区建国路88号"},
      {u"上海市浦东新区世纪大道100号", u"上海市浦东新区世纪大道100号"},
      {u"北京市朝阳区建国路88号3层", u"北京市朝阳区建国路88号"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Chi<kChina>);
}

TEST(TwCnStreet, HongKongHouseNumberWithOneLetter) {
  const StreetCase hong_kong[] = {
      {u"九龍彌敦道12A", u"九龍彌敦道12A"},
      {u"九龍彌敦道12A 3樓", u"九龍彌敦道12A"},
      {u"彌敦道12號A", u"彌敦道12號"},
      // Two letters after the number are no house-number letter.
      {u"九龍彌敦道12AB", nullptr},
      // A letter after a space is not the house number's letter: the number
      // stands alone.
      {u"九龍彌敦道12 A", u"九龍彌敦道12"},
      {u"九龍彌敦道B12 A", nullptr},
  };
  for (const StreetCase& c : hong_kong) ExpectCut(c, Chi<kHongKong>);
  for (auto* other : {Chi<kTaiwan>, Chi<kChina>, Chi<kSingapore>}) {
    ExpectCut({u"九龍彌敦道12A", nullptr}, other);
  }
}

// A Latin word after a space (a building name) leaves the house number alone;
// letters against the number, and F after a space, are as before.
TEST(TwCnStreet, LatinWordAfterASpaceIsNoLatinContext) {
  const StreetCase cases[] = {
      {u"中山路12 ABC大樓", u"中山路12"},
      {u"中山路12ABC大樓", nullptr},
      {u"中山路B12", nullptr},
      {u"中山路3 F", u"中山路"},
      {u"中山路一段12－3號 5樓", u"中山路一段12－3號"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Chi<kTaiwan>);
}

TEST(TwCnStreet, FloorNumbersAndFieldsWithoutAnchor) {
  // An empty kept text differs from nullptr: 5樓之1 gets a slice of length 0 at its floor number,
  // and no anchor replaces it.
  const StreetCase cases[] = {
      {u"中山路3F", u"中山路"},
      {u"中山路 3f", u"中山路"},
      {u"大樓3室", u"大樓"},
      {u"5樓之1", u""},
      {u"民生社區12號", nullptr},
      {u"十二號", nullptr},
      {u"中山路", nullptr},
      {u"路", nullptr},
      {u"段", nullptr},
      {u"巷", nullptr},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Chi<kTaiwan>);
}

TEST(TwCnStreet, FloorKeywords) {
  for (char16_t c : std::u16string_view(u"樓層室房棟座幢館楼层栋馆")) EXPECT_TRUE(IsChiFloorKW(c)) << static_cast<int>(c);
  // F and f mark a floor through IsFloorLetter, not through this predicate.
  for (char16_t c : std::u16string_view(u"Ff階号층 ")) EXPECT_FALSE(IsChiFloorKW(c)) << static_cast<int>(c);
}

}  // namespace
