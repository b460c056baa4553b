// DecideAddress against the separate calls it stands for (the pipeline, the
// country decision over street, city and state, the format decision on the
// code), over the corpus with every kind of language option, and over the
// odd fields the corpus lacks.
#include "address/decisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/countries.h"
#include "testing/corpus_rows.h"
#include "testing/utf16_text.h"

#ifndef CARDADDR_CORPUS
#error "CARDADDR_CORPUS must name the address corpus"
#endif

namespace {

using addr::test_support::Utf16;

struct Row {
  std::u16string street, city, state, zip, country;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const auto& c : addr::test_support::CorpusRows(CARDADDR_CORPUS)) {
    rows.push_back({Utf16(c[0]), Utf16(c[1]), Utf16(c[2]), Utf16(c[3]), Utf16(c[4])});
  }
  // Fields the corpus does not have: no country, an unknown or long one,
  // a lower-case one, scripts only in the city or state.
  rows.push_back({u"Suite 100, 1600 Main Street", u"Springfield", u"IL", u"", u""});
  rows.push_back({u"Rua 1", u"X", u"", u"", u"ZZ"});
  rows.push_back({u"1 Main St", u"", u"", u"", u"USA"});
  rows.push_back({u"1 Main St", u"", u"", u"", u"us"});
  rows.push_back({u"1 Main St", u"\u6771\u4EAC", u"", u"", u"JP"});
  rows.push_back({u"Nevsky 1", u"", u"\u041C\u043E\u0441\u043A\u0432\u0430", u"", u"RU"});
  rows.push_back({u"", u"", u"", u"", u"KR"});
  return rows;
}

TEST(DecideAddress, AnswersAsTheSeparateCalls) {
  const addr::DecisionOptions options[] = {
      {}, {3, -1, -1, false}, {16, 4, -1, false}, {-1, 5, 15, true}, {1, -1, 2, false}};
  int compared = 0;
  for (const Row& r : Rows()) {
    const AddressFields f{r.street.c_str(), r.city.c_str(), r.state.c_str(), r.zip.c_str(),
                          r.country.c_str()};
    for (const addr::DecisionOptions& o : options) {
      char16_t want_line[kComposedLineUnits];
      const StreetSlice want_slice = RunAddressPipeline(f, want_line);
      char16_t want_name[kCountryNameUnits] = {};
      DecideCountryName(f.street, f.city, f.state, f.country, want_name, o.language,
                        o.default_language);
      char16_t code[3] = {};
      if (r.country.size() <= 2) r.country.copy(code, r.country.size());
      const int want_format =
          DecideFormatID(code, nullptr, o.language, o.second_language, o.english);

      char16_t line[kComposedLineUnits];
      char16_t name[kCountryNameUnits];
      std::fill_n(name, kCountryNameUnits, u'#');  // cleared by the call
      const addr::Decisions d = addr::DecideAddress(f, o, line, name);
      const std::string at = "row " + std::to_string(compared / 5);
      ASSERT_EQ(std::u16string(line), std::u16string(want_line)) << at;
      ASSERT_EQ(d.slice.start, want_slice.start) << at;
      ASSERT_EQ(d.slice.length, want_slice.length) << at;
      ASSERT_EQ(std::u16string(name, kCountryNameUnits), std::u16string(want_name, kCountryNameUnits)) << at;
      ASSERT_EQ(d.format_id, want_format) << at;
      EXPECT_EQ(d.known_country, r.country.empty() || GetCountryCodeIndex(f.country) >= 0) << at;
      ++compared;
    }
  }
  EXPECT_GT(compared, 10000);
}

}  // namespace
