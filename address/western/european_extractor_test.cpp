/*
 * Table-driven tests that feed whole street strings through an extractor and compare the slice it
 * cuts and the street kind it reports with the expected values. The first test passes in a wrapper
 * around GetEupStreet that copies the token list into the global g_words, so that floor numbers,
 * which appear in neither slice nor kind, can be checked too. The second test looks the extractor
 * up by country and checks slice and kind alone. A token lookup reads the list left by the latest
 * Extract call, so it has to follow the call for the same street.
 */
#include "western/european_extractor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/country_codes.h"
#include "western/segment_test_support.h"
#include "western/token_driver.h"

namespace addr::western {
namespace {

using test::Utf8;

// The European extractor run by the driver, keeping the last token list for
// inspection.
std::vector<Word_Info> g_words;

// Has the signature of an extractor, so it can be handed over in place of GetEupStreet; a plain
// function has nowhere to keep the tokens but the global. Each call replaces the earlier copy, and
// the copy starts at index 0 rather than at first_word, so tokens ahead of the current segment
// stay in it.
void RecordingEupStreet(Segment& segment) {
  GetEupStreet(segment);
  // The copy has to come after the extraction, because the extractor rewrites token types in
  // place: HandleFloorKeyword turns the WT_NUMBER after "Kat" into WT_FLOOR_NUM only while it
  // runs.
  g_words.assign(segment.words, segment.words + segment.word_count);
}

test::Extraction Extract(const std::u16string& street, int country) {
  // Without the clearing, a street for which the extractor is not called would leave the tokens of
  // the previous row to be searched.
  g_words.clear();
  return test::Extract(street, country, &RecordingEupStreet);
}

// Matches on offset and length together, so the text must be exactly one token. In "Hauptstrasse
// 5, 2 OG, Etage 3" the text "3" is found at offset 28 and matches the token with start 28 and
// length 1. Only the first occurrence counts: asking for "2" in "Dorpsweg 12 bus 2" would hit
// offset 10, inside the token "12", and match nothing. Choose a floor_token that does not occur
// earlier in its street.
WordType TypeOfToken(const std::u16string& street, const std::u16string& text) {
  const int at = static_cast<int>(street.find(text));
  for (const Word_Info& w : g_words) {
    if (w.start == at && w.length == static_cast<int>(text.size())) return w.type;
  }
  // Differs from WT_FLOOR_NUM, so a token that was split differently than the row expects fails
  // the test.
  return WT_NONE;
}

TEST(GetEupStreet, CutsEuropeanStreets) {
  struct Case {
    int country;
    std::u16string street;
    std::u16string slice;
    // A number joined later lengthens the slice but leaves the kind alone. In "Calle Mayor, Nº 12"
    // JoinNumberToStreet stretches the street to the number, yet the row expects
    // kStreetWithoutNumber.
    StreetKind kind;
    std::u16string floor_token;  // a token that must end as a floor number
  } cases[] = {
      {kDE, u"Postfach 1234", u"Postfach 1234", StreetKind::kPostBox, u""},
      {kSE, u"Box 123", u"Box 123", StreetKind::kNameWithoutKeyword, u""},  // 'Box' is not "box"
      {kSE, u"box 123", u"box 123", StreetKind::kPostBox, u""},
      {kDE, u"Am Markt 5", u"Am Markt 5", StreetKind::kNameWithoutKeyword, u""},
      {kNL, u"Postbus 12", u"Postbus 12", StreetKind::kNameWithoutKeyword, u""},
      {kFR, u"12 rue de la Paix", u"12 rue de la Paix", StreetKind::kStreetWithNumber, u""},
      {kFR, u"Residence Les Pins, 12 avenue Foch", u"12 avenue Foch", StreetKind::kStreetWithNumber,
       u""},
      {kFR, u"rue de la Paix 12 - 14", u"rue de la Paix", StreetKind::kStreetWithoutNumber, u""},
      {kFR, u"Paix", u"", StreetKind::kNone, u""},
      {kFR, u"12 Paix", u"", StreetKind::kNone, u""},
      {kDE, u"Hauptstrasse 12 - 14", u"Hauptstrasse 12 - 14", StreetKind::kStreetWithNumber, u""},
      {kDE, u"Hauptstr. 5, 2. OG", u"Hauptstr. 5", StreetKind::kStreetWithNumber, u""},
      {kIT, u"Via Roma 12, piano III", u"Via Roma 12", StreetKind::kStreetWithNumber, u"III"},
      {kHU, u"Andrassy ut 12, II. emelet", u"Andrassy ut 12", StreetKind::kStreetWithNumber, u"II"},
      {kES, u"Calle Mayor 12, 3\u00BA", u"Calle Mayor 12", StreetKind::kStreetWithNumber,
       u"3\u00BA"},
      {kES, u"Calle Mayor N\u00BA: 12", u"Calle Mayor N\u00BA: 12",
       StreetKind::kStreetWithoutNumber, u""},
      {kES, u"Calle Mayor, N\u00BA 12", u"Calle Mayor, N\u00BA 12",
       StreetKind::kStreetWithoutNumber, u""},
      {kES, u"Calle Mayor, N\u00BA: 12", u"Calle Mayor, N\u00BA: 12",
       StreetKind::kStreetWithoutNumber, u""},
      {kPT, u"Rua Augusta, 10, 2\u00BA", u"Rua Augusta, 10", StreetKind::kStreetWithoutNumber,
       u"2\u00BA"},
      {kNL, u"Dorpsweg 12 bus 3", u"Dorpsweg 12", StreetKind::kStreetWithNumber, u"3"},
      {kTR, u"Gul Sokak No 5 Kat 2", u"Gul Sokak No 5", StreetKind::kStreetWithNumber, u"2"},
      {kIT, u"Corso Italia 5 b", u"Corso Italia 5 b", StreetKind::kStreetWithNumber, u""},
      // Further cases of the branches.
      {kES, u"C/ Mayor 5", u"C/ Mayor 5", StreetKind::kStreetWithNumber, u""},
      {kPT, u"R. Augusta 10", u"R. Augusta 10", StreetKind::kStreetWithNumber, u""},
      {kIT, u"P.zza Navona 2", u"P.zza Navona 2", StreetKind::kStreetWithNumber, u""},
      {kHU, u"F\u0151 u. 3", u"F\u0151 u. 3", StreetKind::kStreetWithNumber, u""},
      {kRU, u"\u0443\u043B \u041B\u0435\u043D\u0438\u043D\u0430 \u0434 5",
       u"\u0443\u043B \u041B\u0435\u043D\u0438\u043D\u0430 \u0434 5", StreetKind::kStreetWithNumber,
       u""},
      {kCH, u"Bahnhofstrasse 1, 8001", u"Bahnhofstrasse 1", StreetKind::kStreetWithNumber, u""},
      {kCH, u"Rue du Rhone 5", u"Rue du Rhone 5", StreetKind::kStreetWithNumber, u""},
      // The head part is guarded: after a plain word only the tail part runs.
      {kCH, u"Grosse Rue 5", u"Grosse Rue 5", StreetKind::kStreetWithNumber, u""},
      {kFR, u"12 - 14 rue de la Paix", u"12 - 14 rue de la Paix", StreetKind::kStreetWithNumber,
       u""},
      {kES, u"Calle Mayor", u"Calle Mayor", StreetKind::kStreetWithoutNumber, u""},
      {kES, u"Casa Calle Mayor", u"", StreetKind::kNone, u""},
      {kBE, u"Rue Haute 5", u"Rue Haute 5", StreetKind::kStreetWithNumber, u""},
      {kID, u"Jalan Sudirman 5", u"Jalan Sudirman 5", StreetKind::kStreetWithNumber, u""},
      {kPL, u"ul. Marszalkowska 10", u"ul. Marszalkowska 10", StreetKind::kStreetWithNumber, u""},
      {kFI, u"Mannerheimintie 5 A", u"Mannerheimintie 5 A", StreetKind::kStreetWithNumber, u""},
      // A word right after the anchor, then a number in the next segment.
      {kNL, u"Kalverstraat Oost, 5", u"Kalverstraat Oost, 5", StreetKind::kStreetWithoutNumber,
       u""},
      {kDE, u"Hauptstrasse 5, 2 OG, Etage 3", u"Hauptstrasse 5", StreetKind::kStreetWithNumber,
       u"3"},
      {kDE, u"Haus 5, Am Markt 3", u"Am Markt 3", StreetKind::kNameWithoutKeyword, u"5"},
      {kDE, u"3rd etage", u"", StreetKind::kNone, u"3rd"},
      {kFR, u"", u"", StreetKind::kNone, u""},
      {kFR, u",,, - ;", u"", StreetKind::kNone, u""},
  };
  for (const auto& c : cases) {
    const test::Extraction e = Extract(c.street, c.country);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the street in
    // the message tells which row failed.
    EXPECT_EQ(e.slice, Utf8(c.slice)) << Utf8(c.street);
    EXPECT_EQ(e.kind, c.kind) << Utf8(c.street);
    // An empty floor_token means that the row makes no claim about token types, not that the
    // street has no floor.
    if (!c.floor_token.empty()) {
      // The retyping has two sources: HandleNumber marks the "5" of "Haus 5" when it reaches the
      // number, while HandleFloorKeyword reaches back from "etage" to mark "3rd".
      EXPECT_EQ(TypeOfToken(c.street, c.floor_token), WT_FLOOR_NUM) << Utf8(c.street);
    }
  }
}

// A keyword-first name that holds a number ends at the house number after
// it, in the countries that write the name before the keyword as a rule.
TEST(GetEupStreet, NumberedKeywordFirstNamesEndAtTheirHouseNumber) {
  struct Case {
    const char* country;
    std::u16string street;
    // The slice is what tells the rows apart, since most keep the same kind whether or not the
    // name was extended. In "Strasse 1040 7" the walk back from 1040 names the street, and
    // HouseNumberAfterNumberedName moves its end one token on, to 7. In "Straße 17, 5" a separator
    // follows 17, so the end stays there.
    std::u16string slice;
    StreetKind kind;
  } cases[] = {
      {"DE", u"Stra\u00DFe des 3. Oktober 12", u"Stra\u00DFe des 3. Oktober 12",
       StreetKind::kNameWithoutKeyword},
      {"DE", u"Stra\u00DFe des 3. Oktober 12a", u"Stra\u00DFe des 3. Oktober 12a",
       StreetKind::kNameWithoutKeyword},
      {"DE", u"Stra\u00DFe des 3. Oktober 12, 2. OG", u"Stra\u00DFe des 3. Oktober 12",
       StreetKind::kNameWithoutKeyword},
      {"DE", u"STRASSE DES 3. OKTOBER 12", u"STRASSE DES 3. OKTOBER 12",
       StreetKind::kNameWithoutKeyword},
      {"DE", u"stra\u00DFe des 3. oktober 12", u"stra\u00DFe des 3. oktober 12",
       StreetKind::kNameWithoutKeyword},
      {"DE", u"Stra\u00DFe des 17. Juni 135", u"Stra\u00DFe des 17. Juni 135",
       StreetKind::kNameWithoutKeyword},
      {"DE", u"Strasse 1040 7", u"Strasse 1040 7", StreetKind::kNameWithoutKeyword},
      {"DE", u"Strasse 12 Nr. 4", u"Strasse 12 Nr. 4", StreetKind::kNameWithoutKeyword},
      {"AT", u"Stra\u00DFe 101 12", u"Stra\u00DFe 101 12", StreetKind::kNameWithoutKeyword},
      {"NL", u"Plein 1944 12", u"Plein 1944 12", StreetKind::kNameWithoutKeyword},
      {"NL", u"Weg 2 14", u"Weg 2 14", StreetKind::kNameWithoutKeyword},
      {"SE", u"Gatan 3 12", u"Gatan 3 12", StreetKind::kNameWithoutKeyword},
      {"HU", u"Utca 12 5", u"Utca 12 5", StreetKind::kNameWithoutKeyword},
      // Unchanged: a compound keyword takes its number; no number after the
      // name; no keyword first; a glued full stop; a separator before the
      // number; the countries that read the name after the keyword.
      {"DE", u"Bahnhofstrasse 5 12", u"Bahnhofstrasse 5", StreetKind::kStreetWithNumber},
      {"DE", u"Hauptstr. 5 12", u"Hauptstr. 5", StreetKind::kStreetWithNumber},
      {"DE", u"Stra\u00DFe des 3. Oktober", u"Stra\u00DFe des 3", StreetKind::kNameWithoutKeyword},
      {"DE", u"Am Markt 5 7", u"Am Markt 5", StreetKind::kNameWithoutKeyword},
      {"DE", u"Stra\u00DFe des 3.Oktober 12", u"Stra\u00DFe des 3",
       StreetKind::kNameWithoutKeyword},
      {"DE", u"Stra\u00DFe 17, 5", u"Stra\u00DFe 17", StreetKind::kNameWithoutKeyword},
      {"CH", u"Strasse 1040 7", u"Strasse 1040", StreetKind::kNameWithoutKeyword},
      {"IT", u"Via 4 Novembre 10", u"Via 4 Novembre 10", StreetKind::kStreetWithNumber},
      {"PL", u"Ulica 3 Maja 12", u"Ulica 3 Maja 12", StreetKind::kStreetWithNumber},
      {"ID", u"Jalan 17 Agustus 45", u"Jalan 17 Agustus 45", StreetKind::kStreetWithNumber},
      {"MY", u"Jalan 17 Agustus 45", u"Jalan 17 Agustus 45", StreetKind::kStreetWithoutNumber},
  };
  for (const auto& c : cases) {
    const int country = test::CountryIndex(c.country);
    // Taking the extractor from the country lookup makes these rows depend on that choice as well,
    // unlike the first test, which fixes it.
    const test::Extraction e =
        test::Extract(c.street, country, ExtractorForCountry(country, false));
    // The country belongs in the message because the same street appears under two countries with
    // different results, such as "Strasse 1040 7" for DE and CH.
    EXPECT_EQ(e.slice, Utf8(c.slice)) << c.country << " " << Utf8(c.street);
    EXPECT_EQ(e.kind, c.kind) << c.country << " " << Utf8(c.street);
  }
}

}  // namespace
}  // namespace addr::western
