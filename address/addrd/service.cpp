/*
 * Decides from a request's header whether it may go on, and builds the reply from its body,
 * without touching a socket. Admit comes first: it picks the route, checks token, method, length,
 * media type and query, and leaves in the Admission either a refusal or the values it parsed.
 * Answer takes that Admission with the body but does not look at the refusal, so the caller must
 * test it in between. The one thing kept between requests is the record runner of ThreadRunner,
 * which belongs to the calling thread and so needs no lock.
 */
#include "service.h"

#include <address/address.h>
#include <boost/beast/core/string.hpp>

#include <array>
#include <charconv>
#include <memory>
#include <string>

#include "record_format.h"
#include "utf_text.h"

namespace addrd {
namespace {

using Field = http::field;
using Status = http::status;

// This path begins with kNormalizePath, which does no harm while Admit compares both as whole
// strings; a prefix test would have to try this one first.
constexpr std::string_view kBatchPath = "/v1/normalize/batch";
constexpr std::string_view kNormalizePath = "/v1/normalize";
constexpr std::string_view kCountriesPrefix = "/v1/countries/";

// HTTP's names and tokens compare without regard to ASCII case.
using boost::beast::iequals;

// Returns a view into the same characters, so the result lives no longer than the text given. Text
// of blanks alone comes back empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The media type of a Content-Type value, without its parameters.
std::string_view MediaType(std::string_view value) {
  // Without a semicolon find gives npos and substr keeps the whole value; "application/json;
  // charset=utf-8" gives "application/json".
  return Trim(value.substr(0, value.find(';')));
}

struct RouteEntry {
  Route route;
  http::verb method;
};

// A language number of the query: -1 for none, 0-63.
bool ParseLanguage(std::string_view text, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars skips no blanks and takes no plus sign, and it stops at the first character that
  // does not belong: "15x" leaves end short of the text and is refused, as are empty text and a
  // number too large for int. A refused value leaves out untouched.
  if (ec != std::errc() || end != text.data() + text.size() || v < -1 || v > 63) return false;
  out = v;
  return true;
}

bool ParseFlag(std::string_view text, bool& out) {
  // A bare "english" and "english=" both arrive here as empty text and mean true. Case counts, so
  // "TRUE" is refused.
  if (text.empty() || text == "1" || text == "true") {
    out = true;
  } else if (text == "0" || text == "false") {
    out = false;
  } else {
    return false;
  }
  return true;
}

// Reads the query's parameters into `a`; a refusal names the parameter.
void ReadQuery(std::string_view query, Admission& a) {
  // Takes one pair off the front per round. A key given twice is stored twice, so the last value
  // stands; the first bad value ends the reading. Text is compared as sent, without
  // percent-decoding, so "language=%31" is refused.
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // At the last pair amp is npos, and npos + 1 wraps to 0: without the test the same query would
    // be read for ever.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    const std::string_view key = pair.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : pair.substr(eq + 1);
    bool ok = true;
    // The country route reads lang alone and ignores language and the other engine options, bad
    // values included; the other routes ignore lang.
    if (a.route == Route::kCountry) {
      if (key == "lang") ok = ParseLanguage(value, a.language);
    } else if (key == "language") {
      ok = ParseLanguage(value, a.options.language);
    } else if (key == "default_language") {
      ok = ParseLanguage(value, a.options.default_language);
    } else if (key == "second_language") {
      ok = ParseLanguage(value, a.options.second_language);
    } else if (key == "english") {
      ok = ParseFlag(value, a.options.english);
    }
    // Parameters this service does not know are ignored, as proxies add some.
    if (!ok) {
      a.refusal = ErrorReply(Status::bad_request,
                             "bad value of query parameter " + std::string(key) +
                                 (key == "english" ? " (true or false)" : " (a number from -1 to 63)"));
      return;
    }
  }
}

// Callers write no quotes around this text, unlike around what they pass to AppendUtf8JsonEscaped.
void AppendJsonString(std::string_view text, std::string& out) { addrnorm::AppendJsonText(text, out); }

// The body must be finished JSON, since nothing is escaped here. Status and content type are the
// defaults of Reply.
Reply JsonReply(std::string body) {
  Reply r;
  r.body = std::move(body);
  r.body += '\n';
  return r;
}

// The fields are listed by hand: one added to Options but not here would let ThreadRunner reuse a
// runner made for other settings.
bool SameOptions(const addrnorm::Options& x, const addrnorm::Options& y) {
  return x.language == y.language && x.default_language == y.default_language &&
         x.second_language == y.second_language && x.english == y.english;
}

// The record runner of this thread for `options`, whose parser and buffers
// are kept from request to request; it is made anew only when a request asks
// for other options than the one before.
addrnorm::RecordRunner<addrnorm::JsonLinesRecords>& ThreadRunner(const addrnorm::Options& options) {
  // The reference returned holds until the same thread asks for other options, and must not be
  // handed to another thread.
  thread_local addrnorm::Options made_for;
  thread_local std::unique_ptr<addrnorm::RecordRunner<addrnorm::JsonLinesRecords>> runner;
  if (!runner || !SameOptions(made_for, options)) {
    runner = std::make_unique<addrnorm::RecordRunner<addrnorm::JsonLinesRecords>>(
        std::make_unique<addrnorm::JsonLinesRecords>(), options);
    // Set after the runner is made: if that throws, made_for still describes the runner that was
    // kept.
    made_for = options;
  }
  return *runner;
}

Reply CountryReply(const Admission& a) {
  std::u16string code;
  // The step through unsigned char stops sign extension where char is signed: the byte 0xE9
  // becomes 0x00E9, not 0xFFE9.
  for (char c : a.country) code += static_cast<char16_t>(static_cast<unsigned char>(c));
  code = addrnorm::CanonicalCountryCode(code);
  // The size test also guards the reads of code[0] and code[1] below.
  if (code.size() != 2 || GetCountryCodeIndex(code.c_str()) < 0) {
    return ErrorReply(Status::not_found, "unknown country code");
  }
  // Starts as zeros, so the view made from it below, which runs to the first zero, is empty if no
  // name is written.
  std::array<char16_t, 80> name{};
  GetCountryNameByLang(name.data(), code.c_str(), a.language);
  std::array<char16_t, 3> code_buffer = {code[0], code[1], 0};
  const int format_id = DecideFormatID(code_buffer.data(), nullptr, -1, -1, false);
  std::string body = "{\"code\":\"";
  addrnorm::AppendUtf8JsonEscaped(code, body);
  body += "\",\"language\":";
  addrnorm::AppendInt(a.language, body);
  body += ",\"name\":\"";
  addrnorm::AppendUtf8JsonEscaped(std::u16string_view(name.data()), body);
  body += "\",\"format_id\":";
  addrnorm::AppendInt(format_id, body);
  body += '}';
  return JsonReply(std::move(body));
}

}  // namespace

std::string_view RouteName(Route route) {
  // There is no default label, so a compiler that checks switches can report a route added to the
  // enum but not here.
  switch (route) {
    case Route::kNormalize: return kNormalizePath;
    case Route::kBatch: return kBatchPath;
    case Route::kCountry: return "/v1/countries/{code}";
    case Route::kHealth: return "/healthz";
    case Route::kReady: return "/readyz";
    case Route::kVersion: return "/version";
    case Route::kMetrics: return "/metrics";
    case Route::kUnmatched: break;
  }
  return "unmatched";
}

Reply ErrorReply(http::status status, std::string_view message) {
  Reply r;
  r.status = status;
  r.body = "{\"error\":";
  AppendJsonString(message, r.body);
  r.body += "}\n";
  return r;
}

bool ConstantTimeEquals(std::string_view given, std::string_view expected) {
  // volatile makes the compiler carry out each access to diff, so it cannot leave the loop early.
  // The start value settles unequal lengths: "abcabc" against "abc" shows no differing byte,
  // because the index wraps, yet must fail.
  volatile unsigned char diff = given.size() != expected.size() ? 1 : 0;
  for (size_t i = 0; i < given.size(); ++i) {
    // OR keeps a bit once it is set. The modulo holds the index inside expected when given is
    // longer; with an empty expected it would divide by zero, and Admit calls this only when a
    // token is configured.
    diff = diff | static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
  }
  return diff == 0;
}

// The first failing check returns, so their order decides the status: POST to /metrics gives 401
// without the token and 405 with it.
Admission Admit(const http::request_header<>& header, std::optional<std::uint64_t> content_length,
                bool chunked, const Config& config) {
  Admission a;
  const std::string_view target(header.target().data(), header.target().size());
  const size_t q = target.find('?');
  const std::string_view path = target.substr(0, q);
  const std::string_view query = q == std::string_view::npos ? "" : target.substr(q + 1);

  // GET holds for the routes that do not set POST below, so HEAD on a known route gets 405.
  http::verb method = http::verb::get;
  if (path == kNormalizePath) {
    a.route = Route::kNormalize;
    method = http::verb::post;
  } else if (path == kBatchPath) {
    a.route = Route::kBatch;
    method = http::verb::post;
  } else if (path.starts_with(kCountriesPrefix) && path.size() > kCountriesPrefix.size() &&
             path.find('/', kCountriesPrefix.size()) == std::string_view::npos) {
    // The code is a single path segment: "/v1/countries/KR" fits, while "/v1/countries/" and
    // "/v1/countries/KR/x" stay unmatched. Whether the code exists is settled in CountryReply.
    a.route = Route::kCountry;
    a.country = path.substr(kCountriesPrefix.size());
  } else if (path == "/healthz") {
    a.route = Route::kHealth;
  } else if (path == "/readyz") {
    a.route = Route::kReady;
  } else if (path == "/version") {
    a.route = Route::kVersion;
  } else if (path == "/metrics") {
    a.route = Route::kMetrics;
  }

  // The probes of a load balancer or an orchestrator need no token; they
  // tell nothing but that the service runs.
  const bool probe = a.route == Route::kHealth || a.route == Route::kReady;
  // Asked before an unmatched path is refused, so a caller without the token gets 401 there too,
  // not 404.
  if (!config.token.empty() && !probe) {
    const auto auth = header[Field::authorization];
    const std::string_view value(auth.data(), auth.size());
    // The blank is part of the match, so a value of 7 characters or fewer cannot hold a token.
    // Further blanks around the token are trimmed.
    constexpr std::string_view kScheme = "bearer ";
    if (value.empty()) {
      a.refusal = ErrorReply(Status::unauthorized, "missing bearer token");
    } else if (value.size() <= kScheme.size() ||
               !iequals(value.substr(0, kScheme.size()), kScheme) ||
               !ConstantTimeEquals(Trim(value.substr(kScheme.size())), config.token)) {
      a.refusal = ErrorReply(Status::unauthorized, "wrong bearer token");
    }
    if (a.refusal) {
      // HTTP requires a 401 reply to name the scheme in this header.
      a.refusal->headers.emplace_back(Field::www_authenticate, "Bearer");
      return a;
    }
  }
  if (a.route == Route::kUnmatched) {
    a.refusal = ErrorReply(Status::not_found, "no such resource");
    return a;
  }
  if (header.method() != method) {
    a.refusal = ErrorReply(Status::method_not_allowed,
                           "method not allowed; use " + std::string(http::to_string(method)));
    a.refusal->headers.emplace_back(Field::allow, std::string(http::to_string(method)));
    return a;
  }
  if (method == http::verb::post) {
    // In HTTP a request with neither has no body, so the POST stops here; "Content-Length: 0"
    // passes this test.
    if (!content_length && !chunked) {
      a.refusal = ErrorReply(Status::length_required,
                             "a request body needs Content-Length or chunked transfer coding");
      return a;
    }
    const auto type = header[Field::content_type];
    const std::string_view media = MediaType(std::string_view(type.data(), type.size()));
    const bool fits = a.route == Route::kNormalize
                          ? iequals(media, "application/json")
                          : iequals(media, "application/x-ndjson") ||
                                iequals(media, "application/jsonl");
    if (!fits) {
      a.refusal = ErrorReply(Status::unsupported_media_type,
                             a.route == Route::kNormalize
                                 ? "Content-Type must be application/json"
                                 : "Content-Type must be application/x-ndjson");
      return a;
    }
    // Refuses on the declared length, before the body is needed. A chunked body declares none and
    // is measured in Answer; a batch is not held to this limit.
    if (a.route == Route::kNormalize && content_length && *content_length > config.max_body_bytes) {
      a.refusal = ErrorReply(Status::payload_too_large,
                             "body over " + std::to_string(config.max_body_bytes) + " bytes");
      return a;
    }
  } else if ((content_length && *content_length > 0) || chunked) {
    a.refusal = ErrorReply(Status::bad_request, "a GET request carries no body");
    return a;
  }
  ReadQuery(query, a);
  return a;
}

Reply Answer(const Admission& a, std::string_view body, const Config& config,
             const Metrics& metrics, bool draining) {
  switch (a.route) {
    case Route::kNormalize: {
      // Catches the chunked body whose size Admit could not know. A body of exactly the limit
      // passes both tests.
      if (body.size() > config.max_body_bytes) {
        return ErrorReply(Status::payload_too_large,
                          "body over " + std::to_string(config.max_body_bytes) + " bytes");
      }
      // The body is one record, read and answered as a batch line is; a
      // malformed one is the request's fault, not an error record.
      addrnorm::RecordRunner<addrnorm::JsonLinesRecords>& runner = ThreadRunner(a.options);
      Reply r;
      if (!runner.Process(body, 1, /*write_error=*/false, r.body)) {
        // Assigning a fresh reply also drops anything Process may have put in r.body.
        r = ErrorReply(Status::bad_request, runner.error());
        r.malformed = 1;
        return r;
      }
      r.addresses = 1;
      return r;
    }
    case Route::kCountry:
      return CountryReply(a);
    // Does not look at draining: the process still runs then, and kReady alone turns to 503.
    case Route::kHealth:
      return JsonReply("{\"status\":\"ok\"}");
    case Route::kReady:
      return draining ? ErrorReply(Status::service_unavailable, "draining")
                      : JsonReply("{\"status\":\"ready\"}");
    case Route::kVersion: {
      std::string body = "{\"name\":\"addrd\",\"version\":";
      AppendJsonString(config.version, body);
      body += '}';
      return JsonReply(std::move(body));
    }
    case Route::kMetrics: {
      Reply r;
      // The media type of the Prometheus text format, in place of the JSON default.
      r.content_type = "text/plain; version=0.0.4; charset=utf-8";
      r.body = metrics.Render();
      return r;
    }
    // Admit refuses kUnmatched and a batch is answered elsewhere, so the 500 below marks a wrong
    // call, not a bad request.
    case Route::kBatch:
    case Route::kUnmatched:
      break;
  }
  return ErrorReply(Status::internal_server_error, "not answered here");
}

}  // namespace addrd
