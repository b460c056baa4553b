// Invariants of the generated country-name tables that the lookup and the
// decisions rely on.
#include "countries/country_name_tab.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "address/countries.h"

namespace {

using addr::countries::CountryNameTab;
using addr::countries::CtryLenPos;
using addr::countries::CtryNamePos;

// One decoded entry. The position counts code units from the start of CountryNameTab, as
// CtryLenPos and CtryNamePos do.
struct Entry {
  int position;
  std::u16string name;
  int country;
  int language;
};

// Walks the table entry by entry up to its end, CtryLenPos[78].
std::vector<Entry> Entries() {
  std::vector<Entry> entries;
  const int end = CtryLenPos[addr::countries::kCtryLenPosCount - 1];
  for (int pos = 0; pos < end;) {
    const std::u16string name(CountryNameTab + pos);
    const int length = static_cast<int>(name.size());
    // The country index is stored in an unsigned unit; the cast brings back its sign, so 0xFFFF
    // would read as -1.
    entries.push_back({pos, name, static_cast<std::int16_t>(CountryNameTab[pos + length + 1]),
                       CountryNameTab[pos + length + 2]});
    // A name of 4 units such as Peru takes 4 + 3 = 7, so the next entry starts 7 units further on.
    pos += length + addr::countries::kEntryOverhead;
  }
  return entries;
}

// Columns without names. Reading them still gives a name: language 1 is read as 0, while 21 and 22
// find position -1 and fall back to English.
bool IsEmptyColumn(int language) { return language == 1 || language == 21 || language == 22; }

TEST(CountryNameTab, LengthIndexDelimitsTheLengthGroups) {
  // No name has length 0, so that group is empty and the one-unit names start at 0 too.
  EXPECT_EQ(CtryLenPos[0], 0);
  EXPECT_EQ(CtryLenPos[1], 0);
  const auto entries = Entries();
  ASSERT_FALSE(entries.empty());
  const Entry& last = entries.back();
  EXPECT_EQ(CtryLenPos[78], last.position + static_cast<int>(last.name.size()) + 3);
  for (int l = 1; l < addr::countries::kCtryLenPosCount - 1; ++l) {
    EXPECT_LE(CtryLenPos[l], CtryLenPos[l + 1]) << l;
    EXPECT_EQ((CtryLenPos[l + 1] - CtryLenPos[l]) % (l + 3), 0) << l;
  }
  for (const Entry& e : entries) {
    const int l = static_cast<int>(e.name.size());
    // These two limits stop the test, because l and l + 1 index CtryLenPos below.
    ASSERT_GE(l, 1);
    ASSERT_LE(l, addr::countries::kMaxCountryNameLength);
    EXPECT_GE(e.position, CtryLenPos[l]) << e.position;
    EXPECT_LT(e.position, CtryLenPos[l + 1]) << e.position;
  }
}

TEST(CountryNameTab, IsSortedByLengthThenFoldedName) {
  const auto entries = Entries();
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // Equal neighbours are allowed: Timor Oriental and Timor oriental fold to the same name.
    EXPECT_LE(addr::countries::QSortCompare1_add(entries[i - 1].name.c_str(), entries[i].name.c_str()), 0)
        << "entry at " << entries[i].position;
  }
  // The one one-unit name is the first entry: Vietnamese for Italy.
  EXPECT_EQ(entries.front().name, u"Ý");
  EXPECT_EQ(entries.front().country, 164);
  EXPECT_EQ(entries.front().language, 33);
}

TEST(CountryNameTab, EntriesHoldACountryAndANamedLanguage) {
  for (const Entry& e : Entries()) {
    EXPECT_GE(e.country, 0) << e.position;
    EXPECT_LT(e.country, kCountryCount) << e.position;
    EXPECT_GE(e.language, 0) << e.position;
    // The number also selects a column of CtryNamePos, where 36 would already run into the next
    // country's row.
    EXPECT_LT(e.language, addr::countries::kCountryNameColumns) << e.position;
    EXPECT_FALSE(IsEmptyColumn(e.language)) << e.position;
  }
}

TEST(CtryNamePos, PointsAtTheEntryOfThatCountryAndLanguage) {
  // Keyed by the start of each entry, so an index position that points into the middle of one is
  // not found.
  std::map<int, Entry> by_position;
  for (const Entry& e : Entries()) by_position[e.position] = e;
  std::set<int> referenced;
  for (int country = 0; country < kCountryCount; ++country) {
    for (int language = 0; language < addr::countries::kCountryNameColumns; ++language) {
      // One row of 36 columns per country: Germany (150) in English (3) is at 150 * 36 + 3 = 5403.
      const int pos = CtryNamePos[country * addr::countries::kCountryNameColumns + language];
      if (IsEmptyColumn(language)) {
        EXPECT_EQ(pos, -1) << country << "/" << language;
        continue;
      }
      const auto it = by_position.find(pos);
      ASSERT_NE(it, by_position.end()) << country << "/" << language;
      EXPECT_EQ(it->second.country, country);
      EXPECT_EQ(it->second.language, language);
      EXPECT_TRUE(referenced.insert(pos).second) << "entry used twice: " << pos;
    }
  }
  // Every entry not reached through the index is one of the 86 alternative
  // names (abbreviations, older and official long forms).
  EXPECT_EQ(by_position.size() - referenced.size(), 86u);
}

TEST(CountryNameTab, EveryNameIsFoundAndGivesItsOwnCountryAndLanguage) {
  for (const Entry& e : Entries()) {
    int index = -1;
    bool languages[64];
    ASSERT_TRUE(GetCtryCodeByCtryName(e.name.c_str(), index, languages)) << e.position;
    EXPECT_EQ(index, e.country) << e.position;
    // Only the entry's own language is required, as several can share a spelling: Japan marks
    // eight.
    EXPECT_TRUE(languages[e.language]) << e.position;
  }
}

TEST(CountryNameTab, NoNameBelongsToTwoCountries) {
  const auto entries = Entries();
  // Names equal under the table's folding are neighbours.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // The lookup gives one country per name, so names that fold alike must agree on it. Comparing
    // neighbours is enough because the sort puts a run of equal names together.
    if (addr::countries::QSortCompare1_add(entries[i - 1].name.c_str(), entries[i].name.c_str()) == 0) {
      EXPECT_EQ(entries[i - 1].country, entries[i].country) << "entry at " << entries[i].position;
    }
  }
}

TEST(CountryNameTab, NoCountryRepeatsANameInOneLanguage) {
  std::set<std::tuple<std::u16string, int, int>> seen;
  for (const Entry& e : Entries()) {
    EXPECT_TRUE(seen.insert({e.name, e.country, e.language}).second) << e.position;
  }
}

TEST(QSortCompare1_add, OrdersByLengthThenByFoldedUnits) {
  // Length decides first, so Oman sorts before Chile. At equal length the first unit that differs
  // after folding decides: in Cuba and Chad the c is equal and u is above h, giving 1.
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int result;
  } cases[] = {
      {u"Peru", u"Chad", 1},       {u"Chad", u"Peru", -1},        {u"Cuba", u"Chad", 1},
      {u"Oman", u"Chile", -1},     {u"Chile", u"Oman", 1},        {u"Japan", u"JAPAN", 0},
      {u"ÀB", u"àb", 0},           {u"Timor Oriental", u"Timor oriental", 0},
      {u"Ā", u"ā", 0},             {u"П", u"п", 0},                {u"Я", u"я", -1},
      {u"", u"", 0},               {u"", u"a", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(addr::countries::QSortCompare1_add(c.a, c.b), c.result) << "case " << (&c - cases);
  }
}

}  // namespace
