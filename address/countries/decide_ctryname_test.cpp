// Name lookup, names by language, the language mappings and the country
// decision, called through the exported C interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "address/countries.h"
#include "address/country_codes.h"

namespace {

using namespace addr;

// Turns the 64 flags into a set of language numbers, so that one comparison catches missing and
// extra marks alike.
std::set<int> Marked(const bool* languages) {
  std::set<int> marked;
  for (int i = 0; i < 64; ++i) {
    if (languages[i]) marked.insert(i);
  }
  return marked;
}

TEST(GetCtryCodeByCtryName, FindsTheCountryAndTheLanguagesOfTheName) {
  // The set holds each language in which the country bears exactly this name, so Germany marks 3
  // and 34. Names of column 35 can be found here, although GetCountryNameByLang answers number 35
  // with the English name.
  struct Case {
    const char16_t* name;
    int index;
    std::set<int> languages;
  } cases[] = {
      {u"Germany", 150, {3, 34}},
      {u"Tyskland", 150, {8, 11, 17}},
      {u"Japan", 85, {3, 4, 8, 11, 12, 17, 27, 34}},
      {u"USA", 64, {3, 8, 11, 17}},
      {u"U.S.", 64, {3}},
      {u"ROC", 90, {3}},
      {u"Ý", 164, {33}},
      {u"Deutschland", 150, {4}},
      {u"Burma", 95, {3, 9, 34}},
      {u"Hong Kong SAR China", 84, {3, 31, 34}},
      {u"Hongkong S.A.R. Kina", 84, {8, 11}},
      {u"Regione Amministrativa Speciale di Hong Kong della Repubblica Popolare Cinese", 84,
       {6}},
      {u"中國", 83, {0}},
      {u"中華人民共和國", 83, {0}},  // the traditional Chinese main name
      {u"南韓", 87, {0}},
      {u"大韓民国", 87, {15}},
      {u"Cingapura", 98, {35}},
      {u"Holanda", 174, {35}},
      {u"Macau", 89, {3, 4, 12, 19, 32, 34, 35}},
      {u"Vương quốc Bhutan", 104, {33}},
      {u"Bhutan", 104, {3, 4, 6, 8, 10, 11, 12, 17, 18, 29, 31, 32, 33, 34}},
      // Names that differ only in case lie in one run; each marks its own.
      {u"Timor Oriental", 100, {7, 32}},
      {u"Timor oriental", 100, {5}},
      // The lookup folds case, the language marking does not.
      {u"GERMANY", 150, {}},
      {u"TIMOR ORIENTAL", 100, {}},
      // Norwegian and Polish "Kongo" named different countries: both take
      // their locale's longer name.
      {u"Den demokratiske republikken Kongo", 18, {8}},
      {u"Republika Konga", 20, {10}},
  };
  for (const auto& c : cases) {
    // No country has index -7 and the flags start true, so a result the lookup did not write or
    // clear would show.
    int index = -7;
    bool languages[64];
    std::fill(std::begin(languages), std::end(languages), true);
    ASSERT_TRUE(GetCtryCodeByCtryName(c.name, index, languages));
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(Marked(languages), c.languages) << index;
  }
}

TEST(GetCtryCodeByCtryName, RejectsUnknownEmptyAndOverlongNames) {
  // As long as the longest names in the table; one unit more gives a length for which there is no
  // group.
  const std::u16string longest =
      u"Regione Amministrativa Speciale di Hong Kong della Repubblica Popolare Cinese";
  ASSERT_EQ(longest.size(), 77u);
  const std::u16string overlong = longest + u"x";
  const std::u16string very_long(5000, u'a');
  // Besides the lengths, these try whole-name matching: Germanyy is one unit too long and G is
  // only a prefix. The c_str pointers stay valid because the strings outlive the loop.
  const char16_t* names[] = {u"",         u"Atlantis", u"Kongo", overlong.c_str(),
                             very_long.c_str(), u"Germanyy", u"G"};
  for (const char16_t* name : names) {
    // On a miss the caller's index must survive, while the flags are cleared before the search
    // begins; 42 and true make both visible.
    int index = 42;
    bool languages[64];
    std::fill(std::begin(languages), std::end(languages), true);
    EXPECT_FALSE(GetCtryCodeByCtryName(name, index, languages));
    EXPECT_EQ(index, 42) << "unchanged";
    EXPECT_TRUE(Marked(languages).empty()) << "cleared all the same";
  }
}

TEST(GetCtryCodeByCtryName, AcceptsNullArguments) {
  int index = 42;
  bool languages[64];
  std::fill(std::begin(languages), std::end(languages), true);
  // The flags are cleared before the name is tested for null, so a null name still empties them.
  EXPECT_FALSE(GetCtryCodeByCtryName(nullptr, index, languages));
  EXPECT_TRUE(Marked(languages).empty());
  EXPECT_EQ(index, 42);
  // Without a flag array the country is still found.
  EXPECT_TRUE(GetCtryCodeByCtryName(u"Japan", index, nullptr));
  EXPECT_EQ(index, kJP);
}

std::u16string NameByLang(const char16_t* code, int language) {
  // Zero-filled because GetCountryNameByLang copies a name without its terminator. The 8 units
  // beyond kCountryNameUnits give a slightly overlong name room to be noticed by the check below
  // instead of running off the array.
  char16_t out[kCountryNameUnits + 8] = {};
  GetCountryNameByLang(out, code, language);
  EXPECT_EQ(out[kCountryNameUnits - 1], 0) << "written beyond the name buffer";
  return out;
}

TEST(GetCountryNameByLang, WritesTheNameOfTheLanguageOrEnglish) {
  // Shows how a language number leads to a column. 1 is read as 0; 21 and 22 have no names, so
  // position -1 sends them to English; 35, 40 and INT_MAX lie above the last column that is read
  // and become English before the table is consulted.
  struct Case {
    const char16_t* code;
    int language;
    const char16_t* name;
  } cases[] = {
      {u"DE", 0, u"德國"},         {u"DE", 1, u"德國"},      {u"DE", 2, u"德国"},
      {u"DE", 3, u"Germany"},      {u"DE", 4, u"Deutschland"},
      {u"DE", 21, u"Germany"},     {u"DE", 22, u"Germany"},  {u"DE", 35, u"Germany"},
      {u"DE", 40, u"Germany"},     {u"DE", INT_MAX, u"Germany"},
      {u"CI", 34, u"Côte d’Ivoire"}, {u"CI", 3, u"Ivory Coast"},
      {u"ST", 34, u"São Tomé and Príncipe"}, {u"VA", 34, u"Vatican City"},
      {u"KR", 16, u"대한민국"},    {u"KR", 15, u"大韓民国"}, {u"KR", 0, u"南韓"},
      {u"CN", 0, u"中華人民共和國"}, {u"IT", 33, u"Ý"},     {u"TL", 7, u"Timor Oriental"},
      {u"HK", 3, u"Hong Kong"},    {u"HK", 0, u"香港"},      {u"MO", 34, u"Macau"},
      {u"MM", 3, u"Myanmar"},      {u"MM", 15, u"ミャンマー"},
      {u"US", 3, u"United States"}, {u"UK", 3, u"United Kingdom"},
      {u"UK", 4, u"Vereinigtes Königreich"},
      {u"RU", 14, u"Россия"},      {u"MN", 15, u"モンゴル"}, {u"UA", 14, u"Украина"},
      // Nothing for unknown codes and negative languages.
      {u"XX", 3, u""},             {u"GB", 3, u""},          {u"de", 3, u""},
      {u"", 3, u""},               {nullptr, 3, u""},        {u"DE", -1, u""},
      {u"DE", INT_MIN, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameByLang(c.code, c.language), c.name)
        << (c.code ? std::string(c.code, c.code + 2) : "null") << " " << c.language;
  }
  GetCountryNameByLang(nullptr, u"DE", 3);  // no buffer: nothing written, no crash
}

// A known code with a language from 0 to 35 must give a name, also for the empty columns 1, 21 and
// 22. The last rule of DecideCountryName counts on this, as nothing comes after it to fill an
// empty buffer.
TEST(GetCountryNameByLang, EveryNameFitsTheBuffer) {
  for (int country = 0; country < kCountryCount; ++country) {
    const char16_t* code = addr::CountryCode[country];
    for (int language = 0; language <= 35; ++language) {
      const std::u16string name = NameByLang(code, language);
      EXPECT_FALSE(name.empty()) << country << "/" << language;
      EXPECT_LT(name.size(), static_cast<std::size_t>(kCountryNameUnits));
    }
  }
}

TEST(MappingLang, MapsTheWindowsIdentifiersOfTheLanguageTable) {
  // Identifiers are compared as whole numbers: 0x10404 does not match although its low 16 bits are
  // 0x0404. Two identifiers, 0x0804 and 0x0004, lead to the same language 2.
  struct Case {
    int identifier;
    int language;
  } cases[] = {
      {0x0404, 0},  {0x0804, 2},  {0x0004, 2},  {0x0409, 3},  {0x0416, 21}, {0x0816, 19},
      {0x0422, 25}, {0x042A, 33}, {0x0436, 36}, {0x081A, 57}, {0x0443, 63}, {0x0C04, -1},
      {0x0809, -1}, {0x0000, -1}, {-1, -1},     {0x10404, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MappingLang(c.identifier), c.language) << std::hex << c.identifier;
  }
  // Every language number but 1, 22, 34 and 35 has an identifier.
  std::set<int> reached;
  for (int id = 0; id <= 0xFFFF; ++id) {
    const int language = MappingLang(id);
    if (language >= 0) reached.insert(language);
  }
  std::set<int> expected;
  for (int n = 0; n < 64; ++n) {
    if (n != 1 && n != 22 && n != 34 && n != 35) expected.insert(n);
  }
  EXPECT_EQ(reached, expected);
}

TEST(GetLanguageByCtryCode, GivesTheLanguageOfTheListedCountriesOnly) {
  // Grouped by language, the inverse of the lookup's direction. A country's language need not have
  // names of its own: BR gives 21 and MX gives 22, whose columns in the name table are empty.
  const std::pair<int, std::vector<int>> table[] = {
      {0, {kHK, kTW}},      {2, {kCN}},       {3, {kCA, kUS, kID, kMY, kSG, kIN, kUK, kAU}},
      {4, {kAT, kCH, kDE}}, {5, {kFR}},       {6, {kIT}},
      {7, {kES}},           {8, {kNO}},       {9, {kHU}},
      {10, {kPL}},          {11, {kSE}},      {12, {kBE, kNL}},
      {13, {kTR}},          {14, {kRU}},      {15, {kJP}},
      {16, {kKP, kKR}},     {17, {kDK}},      {18, {kFI}},
      {19, {kPT}},          {20, {kGR}},      {21, {kBR}},
      {22, {kMX}},          {23, {kCZ}},      {24, {kSK}},
      {25, {kUA}},          {26, {kAE, kSA}}, {27, {kHR}},
      {28, {kIL}},          {29, {kRO}},      {30, {kTH}},
      {32, {kAD}},          {33, {kVN}},
  };
  int expected[kCountryCount];
  // Countries missing from the table must give -1, so an unexpected extra mapping fails as well.
  std::fill(std::begin(expected), std::end(expected), -1);
  for (const auto& [language, countries] : table) {
    for (int country : countries) expected[country] = language;
  }
  for (int country = 0; country < kCountryCount; ++country) {
    EXPECT_EQ(GetLanguageByCtryCode(country), expected[country]) << country;
  }
  // The lookup compares the index with its rows instead of using it as a subscript, so values
  // outside the country range just find no row.
  for (int country : {-1, kCountryCount, INT_MAX, INT_MIN}) {
    EXPECT_EQ(GetLanguageByCtryCode(country), -1) << country;
  }
}

// One call and the name it must write. A negative language means none was requested;
// default_language counts only when neither a request nor the scripts gave a name, and a negative
// one means English.
struct DecideCase {
  const char16_t* first;
  const char16_t* second;
  const char16_t* third;
  const char16_t* code;
  int language;
  int default_language;
  const char16_t* name;
};

TEST(DecideCountryName, WritesTheNameInTheLanguageOfTheCard) {
  // Rules are tried in order until the buffer holds a name: the requested language, the scripts,
  // the default. Seoul with KR and 4 is plain ASCII and KR has its own script, so English replaces
  // German and gives Korea; 서울 is not ASCII, so 4 stands and gives Südkorea. Київ sets cyrillic,
  // but that rule serves only RU, so for UA the default 14 decides, or English if it is -1. São
  // Paulo sets latin_extended and BR gives 21, an empty column, hence the English Brazil.
  const DecideCase cases[] = {
      {u"東京", nullptr, nullptr, u"JP", 15, -1, u"日本"},
      {u"Tokyo", nullptr, nullptr, u"JP", 15, -1, u"Japan"},
      {u"Berlin", nullptr, nullptr, u"DE", 4, -1, u"Deutschland"},
      {u"台北市", nullptr, nullptr, u"TW", 3, -1, u"Taiwan"},
      {u"台北市", nullptr, nullptr, u"TW", -1, -1, u"台灣"},
      {u"台北", nullptr, nullptr, u"TW", 1, -1, u"台灣"},
      {u"abc", nullptr, nullptr, u"TW", 1, -1, u"Taiwan"},
      {u"서울", nullptr, nullptr, u"KR", -1, -1, u"대한민국"},
      {u"Москва", nullptr, nullptr, u"RU", -1, -1, u"Россия"},
      {u"Київ", nullptr, nullptr, u"UA", -1, -1, u"Ukraine"},
      {u"Київ", nullptr, nullptr, u"UA", -1, 14, u"Украина"},
      {u"Champs-Élysées", nullptr, nullptr, u"FR", -1, -1, u"France"},
      {u"NY", nullptr, nullptr, u"US", -1, -1, u"United States"},
      {u"São Paulo", nullptr, nullptr, u"BR", -1, -1, u"Brazil"},
      {u"Ulan", nullptr, nullptr, u"MN", -1, 15, u"モンゴル"},
      {u"abc", nullptr, nullptr, u"DE", -1, -1, u"Germany"},
      {u"abc", nullptr, nullptr, u"DE", -1, -2, u"Germany"},
      {u"abc", nullptr, nullptr, u"XX", 3, 3, u""},
      {u"東京", nullptr, nullptr, u"XX", -1, -1, u""},
      // A script in any of the three texts counts the same.
      {nullptr, u"東京", nullptr, u"JP", -1, -1, u"日本"},
      {u"Tokyo", nullptr, u"とうきょう", u"JP", -1, -1, u"日本"},
      {u"x", u"y", u"Αθήνα", u"GR", -1, -1, u"Ελλάδα"},
      {nullptr, nullptr, nullptr, u"JP", -1, -1, u"Japan"},
      // Chinese characters choose the country's Chinese-script language.
      {u"新加坡", nullptr, nullptr, u"SG", -1, -1, u"新加坡"},
      {u"北京", nullptr, nullptr, u"CN", -1, -1, u"中国"},
      {u"香港", nullptr, nullptr, u"HK", -1, -1, u"香港"},
      {u"漢字", nullptr, nullptr, u"KR", -1, -1, u"대한민국"},
      {u"München", nullptr, nullptr, u"DE", -1, -1, u"Deutschland"},
      {u"Zürich", nullptr, nullptr, u"CH", -1, -1, u"Schweiz"},
      // No rule for the script and country: the default language, then English.
      {u"Ørsted", nullptr, nullptr, u"IS", -1, -1, u"Iceland"},
      {u"東京", nullptr, nullptr, u"MN", -1, 4, u"Mongolei"},
      {u"abc", nullptr, nullptr, u"MN", -1, 21, u"Mongolia"},
      // Requested languages with their own script fall back to English for
      // ASCII texts; other languages are written as requested.
      {u"Seoul", nullptr, nullptr, u"KR", 16, -1, u"Korea"},
      {u"Seoul", nullptr, nullptr, u"KR", 4, -1, u"Korea"},
      {u"서울", nullptr, nullptr, u"KR", 4, -1, u"Südkorea"},
      {u"Paris", nullptr, nullptr, u"FR", 4, -1, u"Frankreich"},
      {u"Paris", nullptr, nullptr, u"FR", 40, -1, u"France"},
  };
  for (const auto& c : cases) {
    // Must start as zeros: the decision takes out[0] == 0 to mean that no rule has written yet, so
    // leftover text would stop the later rules, and the copied name brings no terminator.
    char16_t out[kCountryNameUnits + 8] = {};
    DecideCountryName(c.first, c.second, c.third, c.code, out, c.language, c.default_language);
    EXPECT_EQ(std::u16string(out), c.name)
        << std::string(c.code, c.code + 2) << " " << c.language << " " << c.default_language;
  }
}

TEST(DecideCountryName, LeavesTheBufferAloneWithoutACode) {
  for (const char16_t* code : {static_cast<const char16_t*>(nullptr), u""}) {
    char16_t out[kCountryNameUnits] = {};
    // Language 15 and default 3 would each give a name for a known code, so the buffer stays empty
    // only because of the code.
    DecideCountryName(u"東京", nullptr, nullptr, code, out, 15, 3);
    EXPECT_EQ(out[0], 0);
  }
  DecideCountryName(u"東京", nullptr, nullptr, u"JP", nullptr, 15, 3);  // no buffer
}

}  // namespace
