#include "records.h"

#include "line_splitter.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <span>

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
  EXPECT_FALSE(IsTsvHeader("street\tcity\tstate\tpost\tcountry"));
  EXPECT_FALSE(IsTsvHeader("1 Main St\tcity\tstate\tzip\tcountry"));
}

// A header in another order, or naming only some fields, maps the columns by
// name; the columns it does not map pass through in their order.
TEST(Tsv, HeaderInAnyOrderMapsColumnsByName) {
  struct Case {
    const char* header;
    TsvHeader kind;
    const char* extra_names;
    const char* line;
    Address address;
    const char* extra;
  } cases[] = {
      {"Country\tid\tZIP\tstreet\tcity\tstate", TsvHeader::kHeader, "\tid",
       "US\t7\t62701\t12 Main\tSpringfield\tIL\tmore",
       {u"12 Main", u"Springfield", u"IL", u"62701", u"US"}, "\t7\tmore"},
      {"street\tcountry", TsvHeader::kHeader, "", "A\tMN\tx", {u"A", u"", u"", u"", u"MN"}, "\tx"},
      {"city\tstreet\tstate\tzip\tcountry", TsvHeader::kHeader, "", "B\tA\t\t\tMN",
       {u"A", u"B", u"", u"", u"MN"}, ""},
      {" street \tcity\tstate\tzip\tcountry\tnote", TsvHeader::kHeader, "\tnote",
       "A\tB\tC\tD\tE\tn", {u"A", u"B", u"C", u"D", u"E"}, "\tn"},
      // Only some fields named and a name that is none: data.
      {"street\tcity\tid", TsvHeader::kNone, "", nullptr, {}, nullptr},
      {"id\tnote", TsvHeader::kNone, "", nullptr, {}, nullptr},
      {"street\tcity\tpostcode\tzip\tstate\tcountry", TsvHeader::kFaulty, "", nullptr, {}, nullptr},
      {"street\tStreet", TsvHeader::kFaulty, "", nullptr, {}, nullptr},
  };
  for (Case& c : cases) {
    TsvLayout layout;
    std::string names = "unset", error;
    ASSERT_EQ(ReadTsvHeader(c.header, layout, names, error), c.kind) << c.header;
    if (c.kind == TsvHeader::kFaulty) {
      EXPECT_NE(error.find("twice"), std::string::npos);
    }
    if (c.kind != TsvHeader::kHeader) continue;
    EXPECT_EQ(names, c.extra_names) << c.header;
    Record r;
    ASSERT_TRUE(ParseTsv(c.line, layout, r, error)) << c.line << ": " << error;
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(FieldByIndex(r.address, i), FieldByIndex(c.address, i)) << c.line << " " << i;
    }
    EXPECT_EQ(r.extra, c.extra) << c.line;
  }
  // A line that lacks a column the header maps is malformed.
  TsvLayout layout;
  std::string names, error;
  ASSERT_EQ(ReadTsvHeader("id\tstreet\tcountry", layout, names, error), TsvHeader::kNone);
  ASSERT_EQ(ReadTsvHeader("country\tstreet", layout, names, error), TsvHeader::kHeader);
  Record r;
  EXPECT_FALSE(ParseTsv("US", layout, r, error));
  EXPECT_NE(error.find("expected 2 tab-separated columns"), std::string::npos) << error;
}

// An error record keeps the pass-through columns when they can be read, so
// that it still joins back to its input.
TEST(Tsv, MalformedLineKeepsReadablePassThrough) {
  Record r;
  std::string error;
  EXPECT_FALSE(ParseTsv("a\xff\tb\tc\td\tUS\tid-7", r, error));
  EXPECT_EQ(r.extra, "\tid-7");
  EXPECT_FALSE(ParseTsv("a\tb\tc\td\tUS\tid\xff", r, error));
  EXPECT_EQ(r.extra, "");
  EXPECT_FALSE(ParseTsv("a\tb", r, error));
  EXPECT_EQ(r.extra, "");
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
  EXPECT_EQ(r.dropped_keys, 1u) << "\"line\" is a result key";
}

// Members nobody reads are never a reason to refuse a line, however large
// their numbers or whatever units their strings escape; in the five fields a
// number is text and an escaped lone surrogate is that unit.
TEST(JsonLines, PassesThroughAnyJsonAsWritten) {
  simdjson::dom::parser parser;
  Record r;
  std::string error;
  struct Case {
    const char* line;
    const char* extra;
    std::u16string street;
    std::u16string zip;
  } cases[] = {
      {R"({"n":1e400,"street":"A"})", R"(,"n":1e400)", u"A", u""},
      {R"({"n":123456789012345678901234567890,"m":-0.5E-999})",
       R"(,"n":123456789012345678901234567890,"m":-0.5E-999)", u"", u""},
      {R"({"s":"\udc00x","t":["\ud800",{"u":[1e999]}]})",
       R"(,"s":"\udc00x","t":["\ud800",{"u":[1e999]}])", u"", u""},
      {R"({"street":"A\udc00B","zip":1e400,"n":99999999999999999999})",
       R"(,"n":99999999999999999999)", std::u16string{u'A', 0xDC00, u'B'}, u"1e400"},
      {R"({"street":"\ud83d\ude00\u00e9\n","n":1e400})", R"(,"n":1e400)", u"\U0001F600\u00e9\n",
       u""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ParseJsonLine(parser, c.line, r, error)) << c.line << ": " << error;
    EXPECT_EQ(r.extra, c.extra) << c.line;
    EXPECT_EQ(r.address.street, c.street) << c.line;
    EXPECT_EQ(r.address.zip, c.zip) << c.line;
  }
  // Still JSON, and the same reasons as from the fast reader.
  struct Bad {
    const char* line;
    const char* why;
  } bad[] = {
      {R"({"n":1e400,"street":true})", "\"street\" must be a string, a number or null"},
      {R"({"n":1e400,"street":"a\u0000"})", "NUL"},
      {R"({"n":1e400,})", "bad JSON"},
      {R"({"n":01,"street":"\udc00"})", "bad JSON"},
      {R"({"n":1e,"s":"\udc00"})", "bad JSON"},
      {R"({"s":"\udc0"})", "bad JSON"},
      {R"({"s":"\udc00"} x)", "bad JSON"},
      {R"({"s":["\udc00",]})", "bad JSON"},
      {R"({"s":"\udc00",)", "bad JSON"},
      {"{\"s\":\"\\udc00\t\"}", "bad JSON"},  // a raw tab inside a string
      {"{\"s\":\"\\udc00\xff\"}", "bad JSON"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(ParseJsonLine(parser, b.line, r, error)) << b.line;
    EXPECT_NE(error.find(b.why), std::string::npos) << b.line << ": " << error;
  }
  // Nesting deeper than the fast reader takes is refused by both.
  const std::string deep =
      R"({"s":"\udc00","d":)" + std::string(2000, '[') + std::string(2000, ']') + "}";
  EXPECT_FALSE(ParseJsonLine(parser, deep, r, error));
}

TEST(JsonLines, MalformedLineKeepsReadablePassThroughAndNamesDroppedKeys) {
  simdjson::dom::parser parser;
  Record r;
  std::string error;
  EXPECT_FALSE(ParseJsonLine(parser, R"({"id":7,"street":[1],"format_id":1,"note":"x"})", r, error));
  EXPECT_EQ(r.extra, R"(,"id":7,"note":"x")");
  EXPECT_EQ(r.dropped_keys, 1u << 4);
  EXPECT_FALSE(ParseJsonLine(parser, R"({"id":7,"street":)", r, error));
  EXPECT_EQ(r.extra, "");
  ASSERT_TRUE(ParseJsonLine(parser, R"({"error":1,"input_line":2,"line":3})", r, error));
  EXPECT_EQ(r.dropped_keys, (1u << 0) | (1u << 5) | (1u << 6));
  EXPECT_EQ(r.extra, "");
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
  EXPECT_EQ(tsv, "a\\tb\\\\c\xc3\xa9\t3\t4\t\"x\"\t2\t\tid7\n");
  std::string json;
  AppendJsonLine(r, ",\"id\":7", json);
  EXPECT_EQ(json,
            "{\"line\":\"a\\tb\\\\c\xc3\xa9\",\"slice_start\":3,\"slice_length\":4,"
            "\"country_name\":\"\\\"x\\\"\",\"format_id\":2,\"id\":7}\n");
}

TEST(Output, ErrorRecordsNameTheLineAndTheReason) {
  std::string tsv;
  // No result key or column holds a value of another kind: the reason has
  // its own, and the pass-through stays after the result's.
  AppendTsvError(12, "bad\tthing", "\tid7", tsv);
  EXPECT_EQ(tsv, "\t\t\t\t\tline 12: bad\\tthing\tid7\n");
  std::string json;
  AppendJsonError(3, "bad \"JSON\"", ",\"id\":7", json);
  EXPECT_EQ(json, "{\"error\":\"bad \\\"JSON\\\"\",\"input_line\":3,\"id\":7}\n");
  // Whatever the input held, the record stays one line of valid JSON.
  json.clear();
  AppendJsonText("a\xff\n", json);
  EXPECT_EQ(json, "\"a\xEF\xBF\xBD\\n\"");
}

TEST(Output, JsonKeepsLoneSurrogatesEscaped) {
  Result r;
  r.line = std::u16string{u'A', 0xDC00, u'B', 0xD83D, 0xDE00, 0xD800};
  std::string json;
  AppendJsonLine(r, "", json);
  EXPECT_TRUE(json.starts_with("{\"line\":\"A\\udc00B\xF0\x9F\x98\x80\\ud800\",")) << json;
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

TEST(Normalize, SaysWhenTheLineWasCut) {
  struct Case {
    Address a;
    bool cut;
    char16_t last;
  } cases[] = {
      {{std::u16string(1023, u's'), u"", u"", u"", u"ZZ"}, false, u's'},
      {{std::u16string(1024, u's'), u"", u"", u"", u"ZZ"}, true, u's'},
      {{std::u16string(1021, u's'), u"X", u"", u"", u"ZZ"}, true, u' '},
      {{std::u16string(1020, u's'), u"X", u"", u"", u"ZZ"}, false, u'X'},
      {{u"", std::u16string(1000, u'c'), u"", std::u16string(100, u'1'), u"ZZ"}, true, u'1'},
      // A pair cut in two: its first half becomes U+FFFD.
      {{std::u16string(1022, u's') + u"\U0001F600", u"", u"", u"", u"ZZ"}, true, 0xFFFD},
  };
  for (const Case& c : cases) {
    const Result r = Normalize(c.a, {});
    EXPECT_EQ(r.cut, c.cut) << c.a.street.size() << " " << c.a.city.size();
    ASSERT_FALSE(r.line.empty());
    EXPECT_EQ(r.line.back(), c.last);
  }
}

TEST(Normalize, ReportsTheSliceTheLineHolds) {
  // The street ends at a U+0000 for the engine; the slice says so too.
  const Address a{std::u16string(u"Main\0Street 5", 13), u"X", u"", u"", u"ZZ"};
  const Result r = Normalize(a, {});
  EXPECT_EQ(r.line, u"Main, X");
  EXPECT_EQ(r.slice_start, 0);
  EXPECT_EQ(r.slice_length, 4);
}

// The lines of `text` as "number:content" (with "!" for a line cut at the
// limit) and the blank count, the text fed in two parts cut at `cut`, as a
// reader gets it in reads of any size; the buffer is kept from the unfinished
// line on, as a door keeps it.
std::string SplitInTwo(std::string_view text, size_t cut, size_t max) {
  LineFeeder feed(max);
  std::string lines;
  auto on_line = [&](std::string_view text, const SplitLine& l) {
    lines += std::to_string(l.number) + ":" + std::string(text) + (l.too_long ? "!" : "") + "|";
    return true;
  };
  feed.Feed(text.substr(0, cut), on_line);
  feed.Feed(text.substr(cut), on_line);
  feed.Finish(on_line);
  return lines + "blank " + std::to_string(feed.splitter().blank_lines()) + " of " +
         std::to_string(feed.splitter().lines());
}

TEST(LineSplitter, CutsAtEachLineEndWhereverTheReadsEnd) {
  struct Case {
    std::string_view text;
    size_t max;
    std::string_view lines;
  } cases[] = {
      {"a\nb\r\nc\rd", 10, "1:a|2:b|3:c|4:d|blank 0 of 4"},
      {"a\r\n\r\nb\n\n", 10, "1:a|3:b|blank 2 of 4"},             // CR LF is one line end
      {"a\r\r\nb", 10, "1:a|3:b|blank 1 of 3"},                   // CR, then CR LF
      {"\xEF\xBB\xBFstreet\nx", 10, "1:street|2:x|blank 0 of 2"},  // the mark goes
      {"x\n\xEF\xBB\xBFy", 10, "1:x|2:\xEF\xBB\xBFy|blank 0 of 2"},  // only before line 1
      {" \f\v\r\n\t\n", 10, "2:\t|blank 1 of 2"},                  // a tab is no blank
      {"abcdefgh\nabcdefghi\r\nab", 8, "1:abcdefgh|2:abcdefgh!|3:ab|blank 0 of 3"},
      {"abcdefghijklmnop\rq", 4, "1:abcd!|2:q|blank 0 of 2"},
      {"abcdefghijkl", 4, "1:abcd!|blank 0 of 1"},                 // no line end at all
      {"", 4, "blank 0 of 0"},
      {"\n", 4, "blank 1 of 1"},
  };
  for (const Case& c : cases) {
    for (size_t cut = 0; cut <= c.text.size(); ++cut) {
      EXPECT_EQ(SplitInTwo(c.text, cut, c.max), c.lines) << c.text << " cut at " << cut;
    }
  }
}

TEST(LineSplitter, SplitLinesGivesTheSameLinesAndStopsWhenTold) {
  std::string got;
  EXPECT_TRUE(SplitLines("a\r\n\nbcdef\rg", 3, [&](std::string_view text, size_t n, bool cut) {
    got += std::to_string(n) + ":" + std::string(text) + (cut ? "!" : "") + "|";
    return true;
  }));
  EXPECT_EQ(got, "1:a|3:bcd!|4:g|");
  size_t seen = 0;
  EXPECT_FALSE(SplitLines("a\nb\nc\n", 10, [&](std::string_view, size_t, bool) {
    return ++seen < 2;
  }));
  EXPECT_EQ(seen, 2u);
}

// The runner gives the bytes of the functions beneath it, in either format,
// whether the format is chosen at run time or when compiling.
TEST(RecordRunner, WritesWhatTheFunctionsBeneathWrite) {
  const Options options;
  const std::string_view tsv[] = {"1600 Main Street\tSpringfield\tIL\t\tUS\tkeep", "a\tb",
                                  "x\xff\t\t\t\tUS"};
  const std::string_view json[] = {R"({"street":"1-2-3 Ginza","country":"JP","id":7})",
                                   R"({"street":5})", "{bad", R"({"street":[1],"n":1})"};
  RecordRunner<> any_tsv(MakeRecordFormat(Format::kTsv), options);
  RecordRunner<TsvRecords> tsv_runner(std::make_unique<TsvRecords>(), options);
  RecordRunner<> any_json(MakeRecordFormat(Format::kJsonLines), options);
  RecordRunner<JsonLinesRecords> json_runner(std::make_unique<JsonLinesRecords>(), options);
  simdjson::dom::parser parser;
  size_t number = 0;
  for (const bool is_json : {false, true}) {
    for (const std::string_view line : is_json ? std::span<const std::string_view>(json)
                                                       : std::span<const std::string_view>(tsv)) {
      ++number;
      Record record;
      std::string error, want;
      const bool ok = is_json ? ParseJsonLine(parser, line, record, error)
                              : ParseTsv(line, record, error);
      if (ok) {
        const Result r = Normalize(record.address, options);
        is_json ? AppendJsonLine(r, record.extra, want) : AppendTsv(r, record.extra, want);
      } else {
        is_json ? AppendJsonError(number, error, record.extra, want)
                : AppendTsvError(number, error, record.extra, want);
      }
      std::string by_any, by_type;
      auto& any = is_json ? any_json : any_tsv;
      EXPECT_EQ(any.Process(line, number, true, by_any), ok) << line;
      EXPECT_EQ(is_json ? json_runner.Process(line, number, true, by_type)
                        : tsv_runner.Process(line, number, true, by_type),
                ok);
      EXPECT_EQ(by_any, want) << line;
      EXPECT_EQ(by_type, want) << line;
      if (!ok) {
        EXPECT_EQ(any.error(), error);
        std::string none;
        any.Process(line, number, false, none);
        EXPECT_EQ(none, "") << line;  // no error record unless asked
      }
    }
  }
}

}  // namespace
}  // namespace addrnorm
