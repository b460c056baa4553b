// The UTF-8 entry against addrnorm's record layer: for the same fields and
// options it must answer what a record answers (line bytes, slice, country
// name, format, unknown code), and its errors leave nothing half written.
#include "address/utf8_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "normalize.h"
#include "testing/corpus_rows.h"
#include "utf_text.h"

#ifndef CARDADDR_CORPUS
#error "CARDADDR_CORPUS must name the address corpus"
#endif

namespace {

// The members stand in the order of the corpus cells 0 to 4, which Rows relies on.
struct Row {
  std::string street, city, state, zip, country;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const auto& c : addr::test_support::CorpusRows(CARDADDR_CORPUS)) {
    rows.push_back({c[0], c[1], c[2], c[3], c[4]});
  }
  // Country codes as exports write them, and fields the corpus lacks.
  rows.push_back({"10 Downing Street", "London", "", "SW1A 2AA", " gb "});
  // Lower case, surrounding blanks (here a no-break space and a tab) and a three-letter code test
  // that both sides bring the country to the same form.
  rows.push_back({"1 Main St", "", "", "", "us"});
  rows.push_back({"1 Main St", "", "", "", "\xc2\xa0US\t"});
  rows.push_back({"1 Main St", "", "", "", "USA"});
  rows.push_back({"Rua 1", "X", "", "", "ZZ"});
  rows.push_back({"", "\xe6\x9d\xb1\xe4\xba\xac", "", "", "JP"});
  rows.push_back({"\xe4\xb8\xad\xe5\x8d\x80 \xe4\xb8\x96\xe5\xae\x97\xe5\xa4\xa7\xe8\xb7\xaf",
                  "\xe5\xa4\xa7", "", "", "KR"});
  rows.push_back({std::string(1100, 'x'), "C", "", "", "US"});  // a line cut at its room
  // Each emoji takes two UTF-16 units, so 600 of them make 1200. The line holds 1023, an odd
  // number: 511 pairs fill 1022 units and the last unit gets half a pair, which both encoders must
  // treat alike.
  std::string pairs;
  for (int i = 0; i < 600; ++i) pairs += "\xf0\x9f\x98\x80";  // a pair cut in two at the end
  rows.push_back({pairs, "", "", "", "FR"});
  return rows;
}

// The result points into `s` without copying, so the string must live until the call has returned.
AddressUtf8Text Text(const std::string& s) { return {s.data(), s.size()}; }
// A literal stays where it is; a temporary string would not outlive the call.
AddressUtf8Text Text(const char* s) { return {s, std::strlen(s)}; }

// Both sides start from the same UTF-8 row. The record layer gets it decoded to UTF-16 and has its
// answer encoded back, so the lines and names can be compared byte for byte.
TEST(NormalizeAddressUtf8, AnswersAsAddrnormsRecord) {
  const AddressUtf8Options options[] = {
      {-1, -1, -1, false}, {3, -1, -1, false}, {16, 4, -1, false}, {-1, 5, 15, true}};
  int compared = 0;
  // The range-for keeps the returned vector alive for the whole loop, so the pointers that
  // `fields` holds into `r` stay valid.
  for (const Row& r : Rows()) {
    addrnorm::Address a;
    ASSERT_TRUE(addrnorm::Utf8ToUtf16(r.street, a.street));
    ASSERT_TRUE(addrnorm::Utf8ToUtf16(r.city, a.city));
    ASSERT_TRUE(addrnorm::Utf8ToUtf16(r.state, a.state));
    ASSERT_TRUE(addrnorm::Utf8ToUtf16(r.zip, a.zip));
    ASSERT_TRUE(addrnorm::Utf8ToUtf16(r.country, a.country));
    const AddressUtf8Fields fields = {Text(r.street), Text(r.city), Text(r.state), Text(r.zip),
                                      Text(r.country)};
    for (const AddressUtf8Options& o : options) {
      addrnorm::Options ao;
      ao.language = o.language;
      ao.default_language = o.default_language;
      ao.second_language = o.second_language;
      ao.english = o.english;
      const addrnorm::Result want = addrnorm::Normalize(a, ao);
      std::string want_line, want_name;
      addrnorm::AppendUtf8(want.line, want_line);
      addrnorm::AppendUtf8(want.country_name, want_name);

      // Nothing clears these arrays beforehand, so the NUL checked at line_length has to come from
      // the entry.
      char line[kAddressUtf8LineBytes];
      char name[kAddressUtf8CountryNameBytes];
      AddressUtf8Result got = {};
      got.line = line;
      got.line_size = sizeof line;
      got.country_name = name;
      got.country_name_size = sizeof name;
      const std::string at = r.street.substr(0, 40) + " / " + r.country;
      ASSERT_EQ(NormalizeAddressUtf8(&fields, &o, &got), kAddressUtf8Ok) << at;
      ASSERT_EQ(std::string(line, got.line_length), want_line) << at;
      ASSERT_EQ(line[got.line_length], 0);
      ASSERT_EQ(std::string(name, got.country_name_length), want_name) << at;
      ASSERT_EQ(got.slice_start, want.slice_start) << at;
      ASSERT_EQ(got.slice_length, want.slice_length) << at;
      ASSERT_EQ(got.format_id, want.format_id) << at;
      ASSERT_EQ(got.unknown_country, want.unknown_country) << at;
      ++compared;
    }
  }
  // Guards against a missing or shortened corpus. The nine added rows give only 36 comparisons
  // with the four option sets, so passing 9000 takes at least 2242 corpus rows.
  EXPECT_GT(compared, 9000);
}

// The result points at the arrays beside it. A copy would still point into the object it was
// copied from, so a Buffers has to be used where it was made.
struct Buffers {
  char line[kAddressUtf8LineBytes];
  char name[kAddressUtf8CountryNameBytes];
  AddressUtf8Result result = {};
  Buffers() {
    result.line = line;
    result.line_size = sizeof line;
    result.country_name = name;
    result.country_name_size = sizeof name;
  }
};

TEST(NormalizeAddressUtf8, NamesTheFieldThatIsNotUtf8) {
  const std::string good = "Main Street 5";
  // Four kinds of refused text: a byte that UTF-8 never uses, an embedded NUL, an encoded
  // surrogate and an overlong form. The NUL is valid UTF-8, but would end the field early in the
  // engine; the explicit length 3 keeps it in the string.
  const std::string bad[] = {"a\xff", std::string("a\0b", 3), "\xed\xa0\x80", "\xc0\xaf"};
  for (int field = 0; field < 5; ++field) {
    for (const std::string& b : bad) {
      AddressUtf8Text texts[5] = {Text(good), Text(good), Text(good), Text(good), Text("US")};
      // One field at a time is spoiled while the other four stay good, so bad_field can only name
      // this one.
      texts[field] = Text(b);
      const AddressUtf8Fields fields = {texts[0], texts[1], texts[2], texts[3], texts[4]};
      Buffers buffers;
      // The mark shows that the error path really empties the line, as the array is not cleared
      // when it is made.
      buffers.line[0] = '#';
      EXPECT_EQ(NormalizeAddressUtf8(&fields, nullptr, &buffers.result), kAddressUtf8InvalidText);
      EXPECT_EQ(buffers.result.bad_field, field);
      EXPECT_EQ(buffers.line[0], 0);
      EXPECT_EQ(buffers.result.line_length, 0u);
    }
  }
}

TEST(NormalizeAddressUtf8, RefusesWhatDoesNotFitOrIsMissing) {
  const std::string street = "1600 Main Street";
  // An empty view and a null pointer with size 0 both stand for a missing field, and neither is an
  // error.
  const AddressUtf8Fields fields = {Text(street), Text("Springfield"), {}, {nullptr, 0}, Text("US")};

  Buffers ok;
  ASSERT_EQ(NormalizeAddressUtf8(&fields, nullptr, &ok.result), kAddressUtf8Ok);
  EXPECT_STREQ(ok.line, "1600 Main Street, Springfield");
  EXPECT_STREQ(ok.name, "United States");
  EXPECT_EQ(ok.result.format_id, 2);
  EXPECT_EQ(ok.result.bad_field, -1);

  // Line and name each need their bytes and a NUL.
  for (std::size_t line_size : {std::size_t{0}, std::size_t{29}, std::size_t{30}}) {
    // The line is 16 + 2 + 11 = 29 bytes, so 29 leaves no room for the NUL and 30 is the smallest
    // size that works. Size 0 must fail without a write.
    Buffers small;
    small.result.line_size = line_size;
    EXPECT_EQ(NormalizeAddressUtf8(&fields, nullptr, &small.result),
              line_size == 30 ? kAddressUtf8Ok : kAddressUtf8BufferTooSmall)
        << line_size;
  }
  Buffers small_name;
  // "United States" has 13 bytes and needs a 14th for the NUL. The line has already been encoded
  // by then, so the check below shows that it is emptied again.
  small_name.result.country_name_size = 13;
  EXPECT_EQ(NormalizeAddressUtf8(&fields, nullptr, &small_name.result),
            kAddressUtf8BufferTooSmall);
  EXPECT_EQ(small_name.line[0], 0);  // nothing half written
  EXPECT_EQ(small_name.result.format_id, 0);

  // The five fields share one room of UTF-16 units, a terminator each:
  // 4094 + 1, 4093 + 1 and three empty fields fill 8192 exactly.
  const std::string a(kAddressUtf8FieldUnits / 2 - 2, 'a');
  const std::string b1(kAddressUtf8FieldUnits / 2 - 3, 'b');
  const AddressUtf8Fields just_fits = {Text(a), Text(b1), {}, {}, {}};
  Buffers b;
  EXPECT_EQ(NormalizeAddressUtf8(&just_fits, nullptr, &b.result), kAddressUtf8Ok);
  // One unit more than above: street and city take 4095 each, state and postal code one terminator
  // each, which makes 8192 and leaves nothing for the country's terminator.
  const AddressUtf8Fields one_more = {Text(a), Text(a), {}, {}, {}};
  EXPECT_EQ(NormalizeAddressUtf8(&one_more, nullptr, &b.result), kAddressUtf8FieldsTooLong);

  // Missing arguments.
  const AddressUtf8Fields dangling = {{nullptr, 3}, {}, {}, {}, {}};
  // A size without data is refused before anything is read through the null pointer.
  EXPECT_EQ(NormalizeAddressUtf8(&dangling, nullptr, &b.result), kAddressUtf8BadArgument);
  EXPECT_EQ(NormalizeAddressUtf8(nullptr, nullptr, &b.result), kAddressUtf8BadArgument);
  // With no result there is nowhere to report to, so the return value alone carries the error.
  EXPECT_EQ(NormalizeAddressUtf8(&fields, nullptr, nullptr), kAddressUtf8BadArgument);
  Buffers no_line;
  no_line.result.line = nullptr;
  EXPECT_EQ(NormalizeAddressUtf8(&fields, nullptr, &no_line.result), kAddressUtf8BadArgument);
}

}  // namespace
