#include <gtest/gtest.h>

#include <string_view>

#include "address/east_asia.h"
#include "street_cases.h"
#include "street_scan.h"

namespace {

using east_asia_test::ExpectCut;
using east_asia_test::StreetCase;

void Jp(const char16_t* street, int& start, int& length) { JP_Street(street, start, length); }

TEST(JpStreet, KeepsBlockLotAndHouseNumbers) {
  const StreetCase cases[] = {
      {u"銀座1丁目2番3号", u"銀座1丁目2番3号"},
      {u"中央区銀座4丁目5番3号 ABCビル5階", u"中央区銀座4丁目5番3号"},
      {u"1丁目2番3号", u"1丁目2番3号"},
      {u"千代田区一番町5番地", u"千代田区一番町5番地"},
      {u"港区三丁目4号 タワー棟", u"港区三丁目4号"},
      {u"新宿3丁目5", u"新宿3丁目5"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Jp);
}

TEST(JpStreet, BlockOrLotWithoutNumberCutsProvisionally) {
  const StreetCase cases[] = {
      {u"新宿3丁目", u"新宿3丁目"},
      {u"新宿3丁目 ビル", u"新宿3丁目"},
      {u"梅田1番地 ビル", u"梅田1番地"},
      // The block cut replaces an earlier floor cut further right.
      {u"新宿3丁目 ビル5階", u"新宿3丁目"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Jp);
}

TEST(JpStreet, DashWrittenNumbersAfterALocality) {
  const StreetCase cases[] = {
      {u"東京都中央区銀座1-2-3", u"東京都中央区銀座1-2-3"},
      {u"港区六本木6-10-1", u"港区六本木6-10-1"},
      {u"大手町1-1-1 大手町ビル", u"大手町1-1-1"},
      {u"渋谷区道玄坂2-10-12 新大宗ビル3階", u"渋谷区道玄坂2-10-12"},
      {u"区1-2", u"区1-2"},
      {u"京都市左京区", nullptr},
      // More than eight units between the ward and the number.
      {u"区東京都中央本郷新宿1-2 ビル", nullptr},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Jp);
}

TEST(JpStreet, PrefixRule) {
  const StreetCase cases[] = {
      {u"銀座1-2-3", u"銀座1-2-3"},
      {u"東京都中央本郷新宿1-2 ビル", u"東京都中央本郷新宿1-2"},
      {u"ぎんざ1-2 ビル", u"ぎんざ1-2"},
      // Too few kanji or kana before the number.
      {u"AB銀座1-2 ビル", u"AB銀座1-2"},
      {u"ABC銀1-2 ビル", nullptr},
      {u"銀1-2 ビル", nullptr},
      // One group is not a dash-written address number.
      {u"銀座12 ビル", nullptr},
      // A block or lot keyword at the first unit has no number before it and
      // anchors nothing, so the rule runs; a locality character there is an
      // anchor and the rule does not run.
      {u"丁目本郷1-2 ビル", u"丁目本郷1-2"},
      {u"番地本郷1-2 ビル", u"番地本郷1-2"},
      {u"番地1-2 ビル", u"番地1-2"},
      {u"区赤坂見附檜坂上下中1-2 ビル", nullptr},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Jp);
}

// Cards mostly write the numbers fullwidth, with a fullwidth hyphen, a minus
// sign or the prolonged sound mark for the dash; each joins the groups like
// '-' does.
TEST(JpStreet, DashStandInsJoinTheGroupsOfANumber) {
  const StreetCase cases[] = {
      {u"奈佐原２丁目１－２", u"奈佐原２丁目１－２"},
      {u"奈佐原２丁目１-２", u"奈佐原２丁目１-２"},
      {u"東京都千代田区丸の内1ー9ー1", u"東京都千代田区丸の内1ー9ー1"},
      {u"東京都千代田区丸の内1-9-1", u"東京都千代田区丸の内1-9-1"},
      {u"東京都新宿区歌舞伎町１－２１－１", u"東京都新宿区歌舞伎町１－２１－１"},
      {u"丸の内１−９−１ 丸の内ビル", u"丸の内１−９−１"},
      {u"丸の内１-９-１ 丸の内ビル", u"丸の内１-９-１"},
      {u"港区六本木6‐10‐1", u"港区六本木6‐10‐1"},
      {u"渋谷区道玄坂２－１０－１２ 新大宗ビル３階", u"渋谷区道玄坂２－１０－１２"},
      {u"銀座１－２－３", u"銀座１－２－３"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Jp);
}

// A building name in Latin letters after a space leaves the house number
// before it alone; letters written against the number, and F after a space,
// still do not make a house number.
TEST(JpStreet, LatinWordAfterASpaceIsNoLatinContext) {
  const StreetCase cases[] = {
      {u"吉野二丁目9-15 KHKコート西野田", u"吉野二丁目9-15"},
      {u"業平一丁目11-2 Park Bear 業平", u"業平一丁目11-2"},
      {u"港区六本木6-10-1 Roppongi Hills", u"港区六本木6-10-1"},
      {u"区A12", nullptr},
      {u"区12B", nullptr},
      {u"大阪市ビル 5F", u"大阪市ビル"},
      {u"大阪市ビル 5 F", u"大阪市ビル"},
      {u"大阪市ビル 5 f", u"大阪市ビル"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Jp);
}

TEST(JpStreet, ContinuationMarkAfterALot) {
  const StreetCase cases[] = {
      {u"本町1番地の23", u"本町1番地の23"},
      {u"本町1番地ノ23", u"本町1番地ノ23"},
      {u"梅田1番地の3 4階", u"梅田1番地の3 "},
      {u"梅田1番地の3階", u"梅田1番地"},
      {u"梅田1番地の", u"梅田1番地"},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Jp);
}

TEST(JpStreet, FloorNumbers) {
  const StreetCase cases[] = {
      {u"大阪市ビル5階", u"大阪市ビル"},
      {u"大阪市ビル 5F", u"大阪市ビル"},
      {u"大阪市 3館", u"大阪市"},
      {u"5階", u""},
      // Numbers next to Latin letters are ignored.
      {u"区A12", nullptr},
      {u"区12B", nullptr},
  };
  for (const StreetCase& c : cases) ExpectCut(c, Jp);
}

TEST(JpStreet, FloorKeywords) {
  for (char16_t c : std::u16string_view(u"階館棟")) EXPECT_TRUE(IsJpnFloorKW(c)) << static_cast<int>(c);
  for (char16_t c : std::u16string_view(u"Ff層樓番区 ")) EXPECT_FALSE(IsJpnFloorKW(c)) << static_cast<int>(c);
}

}  // namespace
