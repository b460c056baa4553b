/*
 * Pins the line formats from both sides: input lines that must parse or be refused with a given
 * reason, and results that must come out as exact bytes. The parsing tests reuse one address and
 * error string from call to call, so they also cover what one line leaves behind for the next. The
 * output tests fill a Result by hand, so they depend on formatting alone.
 */
#include "records.h"

#include <gtest/gtest.h>
#include <simdjson.h>

namespace addrnorm {
namespace {

TEST(Tsv, ReadsFiveFieldsAndRejectsOtherCounts) {
  Address a;
  std::string error;
  ASSERT_TRUE(ParseTsv("12 Main St\tSpringfield\tIL\t62701\tUS\r", a, error));
  EXPECT_EQ(a.street, u"12 Main St");
  EXPECT_EQ(a.country, u"US");
  // Four tabs make five empty fields: the count is right, and the street read above must be gone
  // afterwards.
  ASSERT_TRUE(ParseTsv("\t\t\t\t", a, error));
  EXPECT_TRUE(a.street.empty() && a.country.empty());
  ASSERT_TRUE(ParseTsv("서울特別市\t\t\t\tKR", a, error));
  EXPECT_EQ(a.street, u"서울特別市");

  // One, four and six fields; an empty line counts as one empty field.
  for (const char* bad : {"", "a\tb\tc\td", "a\tb\tc\td\te\tf"}) {
    EXPECT_FALSE(ParseTsv(bad, a, error)) << bad;
    EXPECT_NE(error.find("5 tab-separated fields"), std::string::npos);
  }
  // The field count is right here, so only the encoding can cause the refusal.
  EXPECT_FALSE(ParseTsv("a\xff\tb\tc\td\te", a, error));
  EXPECT_EQ(error, "invalid UTF-8");
  EXPECT_FALSE(ParseTsv("\xed\xa0\x80\tb\tc\td\te", a, error)) << "an encoded surrogate";
}

TEST(Tsv, HeaderNamesTheFieldsInOrderWithAnyCase) {
  EXPECT_TRUE(IsTsvHeader("street\tcity\tstate\tzip\tcountry"));
  EXPECT_TRUE(IsTsvHeader("Street\tCITY\tState\tZip\tCountry\r"));
  EXPECT_FALSE(IsTsvHeader("city\tstreet\tstate\tzip\tcountry"));
  EXPECT_FALSE(IsTsvHeader("street\tcity\tstate\tzip"));
  EXPECT_FALSE(IsTsvHeader("street\tcity\tstate\tzip\tcountry\textra"));
}

TEST(JsonLines, ReadsKnownKeysAndRejectsMalformedLines) {
  simdjson::dom::parser parser;
  Address a;
  std::string error;
  // A null member reads as an empty field, and an unknown key is accepted whatever its value's
  // type.
  ASSERT_TRUE(ParseJsonLine(parser, R"({"street":"1-2-3 Ginza","country":"JP","city":null,"x":[1]})", a, error)) << error;
  EXPECT_EQ(a.street, u"1-2-3 Ginza");
  EXPECT_EQ(a.country, u"JP");
  EXPECT_TRUE(a.city.empty());
  ASSERT_TRUE(ParseJsonLine(parser, R"({"street":"\u4e2d\ud83d\ude00"})", a, error));
  EXPECT_EQ(a.street, u"\u4e2d\U0001F600");
  EXPECT_TRUE(a.country.empty()) << "fields of the previous line are cleared";

  struct Bad {
    const char* line;
    const char* why;
  } bad[] = {
      {"", "bad JSON"},
      {"[1,2]", "one object"},
      {R"({"street":12})", "must be a string"},
      {R"({"street":"a")", "bad JSON"},
      {R"({"street":"a"} x)", "bad JSON"},
      {"{\"street\":\"\xff\"}", "bad JSON"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(ParseJsonLine(parser, b.line, a, error)) << b.line;
    EXPECT_NE(error.find(b.why), std::string::npos) << b.line << ": " << error;
  }
}

TEST(Output, EscapesWhatTheFormatCannotCarry) {
  Result r;
  r.line = u"a\tb\\c\u00e9";
  r.slice_start = 3;
  r.slice_length = 4;
  r.country_name = u"\"x\"";
  r.format_id = 2;
  std::string tsv;
  AppendTsv(r, tsv);
  // Quotes pass through TSV unescaped, while the JSON below must escape them.
  EXPECT_EQ(tsv, "a\\tb\\\\c\xc3\xa9\t3\t4\t\"x\"\t2\n");
  std::string json;
  AppendJsonLine(r, json);
  EXPECT_EQ(json,
            "{\"line\":\"a\\tb\\\\c\xc3\xa9\",\"slice_start\":3,\"slice_length\":4,"
            "\"country_name\":\"\\\"x\\\"\",\"format_id\":2}\n");
}

TEST(Output, UnpairedSurrogatesBecomeReplacementCharacters) {
  std::string out;
  AppendUtf8(u"a\xD83D", out);
  EXPECT_EQ(out, "a\xEF\xBF\xBD");
  out.clear();
  AppendUtf8(std::u16string{0xDE00, u'b', 0xD83D, 0xDE00}, out);
  // The literal is split because an unbroken \xBD would take the following b as another hex digit.
  EXPECT_EQ(out, "\xEF\xBF\xBD" "b\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace addrnorm
