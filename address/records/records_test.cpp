#include "records.h"

#include <gtest/gtest.h>
#include <simdjson.h>

namespace addrnorm {
namespace {

// A literal with NUL bytes inside, without its terminator.
template <size_t N>
std::string_view WithNul(const char (&text)[N]) {
  return {text, N - 1};
}

TEST(Tsv, ReadsFiveFieldsAndKeepsFurtherColumns) {
  Record r;
  std::string error;
  ASSERT_TRUE(ParseTsv("12 Main St\tSpringfield\tIL\t62701\tUS\r", r, error));
  EXPECT_EQ(r.address.street, u"12 Main St");
  EXPECT_EQ(r.address.country, u"US");
  EXPECT_EQ(r.extra, "");
  ASSERT_TRUE(ParseTsv("\t\t\t\t", r, error));
  EXPECT_TRUE(r.address.street.empty() && r.address.country.empty());
  ASSERT_TRUE(ParseTsv("서울特別市\t\t\t\tKR", r, error));
  EXPECT_EQ(r.address.street, u"서울特別市");

  struct Extra {
    const char* line;
    const char16_t* country;
    const char* extra;
  } extras[] = {
      {"a\tb\tc\td\tJP\t42", u"JP", "\t42"},
      {"a\tb\tc\td\tJP\t\t", u"JP", "\t\t"},
      {"a\tb\tc\td\t\tid 7\tx y\r", u"", "\tid 7\tx y"},
  };
  for (const auto& e : extras) {
    ASSERT_TRUE(ParseTsv(e.line, r, error)) << e.line;
    EXPECT_EQ(r.address.country, e.country) << e.line;
    EXPECT_EQ(r.extra, e.extra) << e.line;
  }

  struct Bad {
    std::string_view line;
    const char* why;
  } bad[] = {
      {"", "5 tab-separated fields"},
      {"a\tb\tc\td", "found 4"},
      {"a\xff\tb\tc\td\te", "invalid UTF-8"},
      {"\xed\xa0\x80\tb\tc\td\te", "invalid UTF-8"},  // an encoded surrogate
      {WithNul("Main\0Street 5\tb\tc\td\tUS"), "NUL"},
      {WithNul("a\tb\tc\td\tUS\t\0"), "NUL"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(ParseTsv(b.line, r, error)) << b.line;
    EXPECT_NE(error.find(b.why), std::string::npos) << b.line << ": " << error;
  }
}

TEST(Tsv, HeaderNamesTheFieldsInOrderWithAnyCaseAndCommonAlternatives) {
  std::string extra = "unset";
  EXPECT_TRUE(IsTsvHeader("street\tcity\tstate\tzip\tcountry", &extra));
  EXPECT_EQ(extra, "");
  EXPECT_TRUE(IsTsvHeader("Street\tCITY\tState\tZip\tCountry\r"));
  for (const char* zip : {"postcode", "Postal_Code", "ZIP_CODE", "zipcode"}) {
    EXPECT_TRUE(IsTsvHeader(std::string("street\tcity\tstate\t") + zip + "\tcountry_code"))
        << zip;
  }
  EXPECT_TRUE(IsTsvHeader("street\tcity\tstate\tzip\tcountry\tid\tnote", &extra));
  EXPECT_EQ(extra, "\tid\tnote");
  EXPECT_FALSE(IsTsvHeader("city\tstreet\tstate\tzip\tcountry"));
  EXPECT_FALSE(IsTsvHeader("street\tcity\tstate\tzip"));
  EXPECT_FALSE(IsTsvHeader("street\tcity\tstate\tpost\tcountry"));
  EXPECT_FALSE(IsTsvHeader("1 Main St\tcity\tstate\tzip\tcountry"));
}

TEST(JsonLines, ReadsKnownKeysNumbersAndKeepsTheOthers) {
  simdjson::dom::parser parser;
  Record r;
  std::string error;
  ASSERT_TRUE(ParseJsonLine(
      parser, R"({"street":"1-2-3 Ginza","country":"JP","city":null,"x":[1,{"y":"}"}]})", r,
      error))
      << error;
  EXPECT_EQ(r.address.street, u"1-2-3 Ginza");
  EXPECT_EQ(r.address.country, u"JP");
  EXPECT_TRUE(r.address.city.empty());
  EXPECT_EQ(r.extra, R"(,"x":[1,{"y":"}"}])");
  ASSERT_TRUE(ParseJsonLine(parser, R"({"street":"\u4e2d\ud83d\ude00"})", r, error));
  EXPECT_EQ(r.address.street, u"\u4e2d\U0001F600");
  EXPECT_TRUE(r.address.country.empty()) << "fields of the previous line are cleared";
  EXPECT_EQ(r.extra, "");

  // Numbers are taken as written; members that pass through keep their text.
  ASSERT_TRUE(ParseJsonLine(
      parser, R"( { "id" : 7.50e0 , "zip": 10115, "street":-1e3 ,"line":"old","note":"a\"b"} )",
      r, error))
      << error;
  EXPECT_EQ(r.address.zip, u"10115");
  EXPECT_EQ(r.address.street, u"-1e3");
  EXPECT_EQ(r.extra, R"(,"id" : 7.50e0,"note":"a\"b")");
}

TEST(JsonLines, RejectsMalformedLines) {
  simdjson::dom::parser parser;
  Record r;
  std::string error;
  struct Bad {
    std::string_view line;
    const char* why;
  } bad[] = {
      {"", "bad JSON"},
      {"[1,2]", "one object"},
      {R"({"street":true})", "must be a string, a number or null"},
      {R"({"zip":[1]})", "must be a string, a number or null"},
      {R"({"street":"a")", "bad JSON"},
      {R"({"street":"a"} x)", "bad JSON"},
      {"{\"street\":\"\xff\"}", "bad JSON"},
      {R"({"street":"Main\u0000Street 5"})", "NUL"},
      {WithNul("{\"street\":\"a\0\"}"), "bad JSON"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(ParseJsonLine(parser, b.line, r, error)) << b.line;
    EXPECT_NE(error.find(b.why), std::string::npos) << b.line << ": " << error;
  }
}

TEST(Output, EscapesWhatTheFormatCannotCarryAndAppendsTheExtra) {
  Result r;
  r.line = u"a\tb\\c\u00e9";
  r.slice_start = 3;
  r.slice_length = 4;
  r.country_name = u"\"x\"";
  r.format_id = 2;
  std::string tsv;
  AppendTsv(r, "\tid7", tsv);
  EXPECT_EQ(tsv, "a\\tb\\\\c\xc3\xa9\t3\t4\t\"x\"\t2\tid7\n");
  std::string json;
  AppendJsonLine(r, ",\"id\":7", json);
  EXPECT_EQ(json,
            "{\"line\":\"a\\tb\\\\c\xc3\xa9\",\"slice_start\":3,\"slice_length\":4,"
            "\"country_name\":\"\\\"x\\\"\",\"format_id\":2,\"id\":7}\n");
}

TEST(Output, ErrorRecordsNameTheLineAndTheReason) {
  std::string tsv;
  AppendTsvError(12, "bad\tthing", tsv);
  EXPECT_EQ(tsv, "\terror\t12\tbad\\tthing\t\n");
  std::string json;
  AppendJsonError(3, "bad \"JSON\"", json);
  EXPECT_EQ(json, "{\"line\":3,\"error\":\"bad \\\"JSON\\\"\"}\n");
  // Whatever the input held, the record stays one line of valid JSON.
  json.clear();
  AppendJsonText("a\xff\n", json);
  EXPECT_EQ(json, "\"a\xEF\xBF\xBD\\n\"");
}

TEST(Output, UnpairedSurrogatesBecomeReplacementCharacters) {
  std::string out;
  AppendUtf8(u"a\xD83D", out);
  EXPECT_EQ(out, "a\xEF\xBF\xBD");
  out.clear();
  AppendUtf8(std::u16string{0xDE00, u'b', 0xD83D, 0xDE00}, out);
  EXPECT_EQ(out, "\xEF\xBF\xBD" "b\xF0\x9F\x98\x80");
}

TEST(Country, CodesAreTrimmedUpperCasedAndGbIsUk) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"kr", u"KR"}, {u" us\t", u"US"}, {u"GB", u"UK"}, {u"gb ", u"UK"},
      {u"UK", u"UK"}, {u"", u""},        {u"  ", u""},   {u"Kor", u"KOR"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanonicalCountryCode(c.in), c.out);
  }
  Address a{u"1600 Main Street", u"Springfield", u"", u"", u" us"};
  Result r = Normalize(a, {});
  EXPECT_EQ(r.country, u"US");
  EXPECT_FALSE(r.unknown_country);
  a.country = u"XQ";
  EXPECT_TRUE(Normalize(a, {}).unknown_country);
  // Lower-case Korea now gets its Hanja converted, like upper case.
  a = {u"", u"\u5C71", u"", u"", u"kr"};
  EXPECT_EQ(Normalize(a, {}).line, u"\uC0B0");
}

TEST(Normalize, ReportsTheSliceTheLineHolds) {
  // The street ends at a U+0000 for the engine; the slice says so too.
  const Address a{std::u16string(u"Main\0Street 5", 13), u"X", u"", u"", u"ZZ"};
  const Result r = Normalize(a, {});
  EXPECT_EQ(r.line, u"Main, X");
  EXPECT_EQ(r.slice_start, 0);
  EXPECT_EQ(r.slice_length, 4);
}

}  // namespace
}  // namespace addrnorm
