// The request handling without sockets: how a batch body is cut into lines
// whatever the pieces it arrives in, and what a request header alone decides.
#include <gtest/gtest.h>

#include <string>

#include "batch_stream.h"
#include "jsonl_records.h"
#include "service.h"

namespace addrd {
namespace {

// Feeds the body in slices of `piece` bytes and returns the output of all of them together. substr
// shortens the last slice, so 10 bytes with a piece of 3 arrive as 3, 3, 3 and 1. `piece` must be
// above zero, or the loop would not advance.
std::string RunBatch(std::string_view body, size_t piece, size_t max_line = 128) {
  BatchStream batch({}, max_line);
  std::string out;
  for (size_t i = 0; i < body.size(); i += piece) batch.Feed(body.substr(i, piece), out);
  batch.Finish(out);
  return out;
}

TEST(BatchStream, SameOutputWhateverThePiecesTheBodyArrivesIn) {
  // Seven lines: a record behind a byte-order mark, an empty line, a line of blanks ended by CR
  // LF, an object without its closing brace, a 228-byte record over the limit of 128, a record
  // ended by CR alone, and a last one with no line end.
  const std::string body =
      "\xEF\xBB\xBF{\"street\":\"1600 Main Street\",\"city\":\"Springfield\",\"country\":\"US\"}\n"
      "\n"
      "   \r\n"
      "{\"street\":\"x\"\n"
      "{\"street\":\"" + std::string(200, 'a') + "\",\"country\":\"US\"}\n"
      "{\"street\":true,\"id\":8}\r"
      "{\"id\":7,\"country\":\"DE\"}";
  const std::string whole = RunBatch(body, body.size());
  for (size_t piece : {1, 2, 3, 7, 64, 65}) EXPECT_EQ(RunBatch(body, piece), whole) << piece;
  // Line numbers count the blank lines; the line over the limit and the
  // malformed one get error records; the last line needs no line feed.
  std::string too_long;
  addrnorm::AppendJsonError(5, "line longer than 128 bytes", too_long);
  EXPECT_NE(whole.find(too_long), std::string::npos) << whole;
  // The fixed offset, not mere presence, shows that the first result leads the output; a
  // byte-order mark copied through would move it by three bytes.
  EXPECT_EQ(whole.find("1600 Main Street, Springfield"), 9u) << whole;
  EXPECT_NE(whole.find("\"id\":7"), std::string::npos) << whole;
  // A carriage return alone ends a line, and an error record keeps the
  // pass-through that could be read, as in addrnorm's output.
  std::string wrong_type;
  addrnorm::AppendJsonError(6, "bad JSON: \"street\" must be a string, a number or null",
                            ",\"id\":8", wrong_type);
  EXPECT_NE(whole.find(wrong_type), std::string::npos) << whole;
  // Seven lines less the two blank ones leave five records, each ended by one line feed.
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 5);
}

TEST(BatchStream, Utf16BodyIsRefusedAtItsFirstLine) {
  BatchStream batch({}, 1024);
  std::string out;
  // The length of 7 is given because the text holds NUL bytes: built from the pointer alone, the
  // view would end after three bytes. The closing line feed completes the line, so the refusal
  // comes from Feed itself, without Finish.
  EXPECT_FALSE(batch.Feed(std::string_view("\xFF\xFE{\0\"\0\n", 7), out));
  EXPECT_TRUE(batch.refused());
  EXPECT_TRUE(out.empty());
}

TEST(BatchStream, LineOverTheLimitKeepsNoMoreThanTheLimit) {
  BatchStream batch({}, 16);
  std::string out;
  // A million bytes with no line end form one line, which must give one error record, not one for
  // each feed.
  for (int i = 0; i < 1000; ++i) batch.Feed(std::string(1000, 'x'), out);
  // The leading line feed ends the long line. The record after it is exactly 16 bytes, so this
  // also pins that a line as long as the limit is still accepted.
  batch.Feed("\n{\"country\":\"US\"}\n", out);
  EXPECT_EQ(batch.malformed(), 1u);
  EXPECT_EQ(batch.addresses(), 1u);
  std::string expected;
  addrnorm::AppendJsonError(1, "line longer than 16 bytes", expected);
  EXPECT_EQ(out.substr(0, expected.size()), expected);
}

// One request header and the status expected for it. An empty content_type or authorization means
// the header field is not sent, and an empty length means there is no Content-Length.
struct AdmitCase {
  const char* name;
  http::verb method;
  const char* target;
  const char* content_type;
  const char* authorization;
  std::optional<std::uint64_t> length;
  bool chunked;
  int status;  // 0: admitted
};

TEST(Admit, RefusesFromTheHeaderAlone) {
  // Some rows pin which check wins: a POST to a probe without a token is 405, not 401. Others pin
  // limits: the wrong token is one character short, and 101 bytes exceed the maximum of 100 set
  // below, while a batch of 2^40 bytes is admitted.
  const AdmitCase cases[] = {
      {"single", http::verb::post, "/v1/normalize", "application/json", "Bearer s3cret", 10, false, 0},
      {"charset parameter", http::verb::post, "/v1/normalize", "Application/JSON; charset=utf-8", "Bearer s3cret", 10, false, 0},
      {"batch chunked", http::verb::post, "/v1/normalize/batch", "application/x-ndjson", "bearer s3cret", {}, true, 0},
      {"batch of any size", http::verb::post, "/v1/normalize/batch", "application/x-ndjson", "Bearer s3cret", 1ull << 40, false, 0},
      {"country", http::verb::get, "/v1/countries/DE?lang=4", "", "Bearer s3cret", {}, false, 0},
      {"probe without token", http::verb::get, "/healthz", "", "", {}, false, 0},
      {"missing token", http::verb::get, "/version", "", "", {}, false, 401},
      {"wrong token", http::verb::get, "/version", "", "Bearer s3cre", {}, false, 401},
      {"token as basic", http::verb::get, "/version", "", "Basic s3cret", {}, false, 401},
      {"unknown path", http::verb::get, "/v2/normalize", "", "Bearer s3cret", {}, false, 404},
      {"country without code", http::verb::get, "/v1/countries/", "", "Bearer s3cret", {}, false, 404},
      {"wrong method", http::verb::get, "/v1/normalize", "", "Bearer s3cret", {}, false, 405},
      {"post to a probe", http::verb::post, "/healthz", "application/json", "", 2, false, 405},
      {"no length", http::verb::post, "/v1/normalize", "application/json", "Bearer s3cret", {}, false, 411},
      {"wrong type", http::verb::post, "/v1/normalize", "text/plain", "Bearer s3cret", 10, false, 415},
      {"batch as json", http::verb::post, "/v1/normalize/batch", "application/json", "Bearer s3cret", 10, false, 415},
      {"no type", http::verb::post, "/v1/normalize", "", "Bearer s3cret", 10, false, 415},
      {"too big", http::verb::post, "/v1/normalize", "application/json", "Bearer s3cret", 101, false, 413},
      {"bad language", http::verb::post, "/v1/normalize?language=64", "application/json", "Bearer s3cret", 10, false, 400},
      {"bad lang", http::verb::get, "/v1/countries/DE?lang=x", "", "Bearer s3cret", {}, false, 400},
  };
  Config config;
  config.token = "s3cret";
  config.max_body_bytes = 100;
  for (const AdmitCase& c : cases) {
    // Made anew for each case, so that no field of an earlier row is left in it.
    http::request_header<> h;
    h.method(c.method);
    h.target(c.target);
    if (*c.content_type) h.set(http::field::content_type, c.content_type);
    if (*c.authorization) h.set(http::field::authorization, c.authorization);
    const Admission a = Admit(h, c.length, c.chunked, config);
    EXPECT_EQ(a.refusal ? static_cast<int>(a.refusal->status) : 0, c.status) << c.name;
  }
}

TEST(ConstantTimeEquals, ComparesWholeTokens) {
  EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
  EXPECT_FALSE(ConstantTimeEquals("abd", "abc"));
  EXPECT_FALSE(ConstantTimeEquals("ab", "abc"));
  // A token repeated twice must fail too: a comparison that wrapped round the shorter text would
  // find every character equal.
  EXPECT_FALSE(ConstantTimeEquals("abcabc", "abc"));
  EXPECT_FALSE(ConstantTimeEquals("", "abc"));
}

}  // namespace
}  // namespace addrd
