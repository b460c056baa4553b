// Cards print the same address with ASCII or fullwidth digits and with any of
// the dashes Japanese and Korean typing gives.  Over every East-Asian street of
// the benchmark corpus, each such twin must be cut exactly where the ASCII
// spelling is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/core.h"
#include "testing/corpus_rows.h"
#include "testing/utf16_text.h"

#ifndef CARDADDR_CORPUS
#error "CARDADDR_CORPUS must name the address corpus"
#endif

namespace {

using addr::test_support::Utf16;
using addr::test_support::Utf8;

struct Row {
  std::u16string street;
  std::u16string country;
};

// The corpus rows whose street holds anything but ASCII: the ones the
// Korean, Japanese and Chinese extractors cut.
std::vector<Row> EastAsianRows() {
  std::vector<Row> rows;
  for (const auto& cells : addr::test_support::CorpusRows(CARDADDR_CORPUS)) {
    Row row{Utf16(cells[0]), Utf16(cells[4])};
    bool wide = false;
    for (char16_t u : row.street) wide = wide || u >= 0x80;
    const std::u16string& cc = row.country;
    if (wide && (cc == u"JP" || cc == u"KR" || cc == u"KP" || cc == u"TW" || cc == u"CN" ||
                 cc == u"HK" || cc == u"SG")) {
      rows.push_back(row);
    }
  }
  return rows;
}

struct Twin {
  const char* name;
  bool fullwidth_digits;
  char16_t dash;
};

TEST(FullwidthTwins, CutWhereTheAsciiSpellingIsCut) {
  const std::vector<Row> rows = EastAsianRows();
  ASSERT_GT(rows.size(), 1000u) << "corpus not found or too small: " << CARDADDR_CORPUS;
  const Twin twins[] = {
      {"fullwidth digits and hyphen", true, 0xFF0D},
      {"fullwidth digits, ASCII hyphen", true, u'-'},
      {"prolonged sound mark", false, 0x30FC},
      {"minus sign", false, 0x2212},
      {"hyphen U+2010", true, 0x2010},
      {"en dash", false, 0x2013},
  };
  int twins_with_a_dash = 0;
  for (const Row& row : rows) {
    int start = -1, length = -1;
    StreetProcessing(row.street.c_str(), row.country.c_str(), start, length);
    for (const Twin& t : twins) {
      std::u16string twin = row.street;
      bool changed = false;
      for (char16_t& u : twin) {
        if (t.fullwidth_digits && u >= u'0' && u <= u'9') {
          u = static_cast<char16_t>(u - u'0' + 0xFF10);
        } else if (u == u'-' && t.dash != u'-') {
          u = t.dash;
          changed = true;
        }
      }
      twins_with_a_dash += changed;
      int twin_start = -1, twin_length = -1;
      StreetProcessing(twin.c_str(), row.country.c_str(), twin_start, twin_length);
      EXPECT_EQ(twin_start, start) << t.name << ": " << Utf8(row.street);
      EXPECT_EQ(twin_length, length) << t.name << ": " << Utf8(row.street);
    }
  }
  EXPECT_GT(twins_with_a_dash, 500);
}

}  // namespace
