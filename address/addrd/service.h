// What addrd answers, apart from the sockets: which route a request takes,
// what its header alone refuses (method, token, length, content type, size),
// and the complete answers of every route but the streamed batch.  The
// server (server.h) and the fuzz target drive these the same way.
#pragma once

#include <boost/beast/http.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metrics.h"
#include "normalize.h"

namespace addrd {

namespace http = boost::beast::http;

enum class Route { kNormalize, kBatch, kCountry, kHealth, kReady, kVersion, kMetrics, kUnmatched };

// The route as logs and metrics name it: the template, never the path (a path
// may carry whatever a client put in it).
std::string_view RouteName(Route route);

struct Config {
  std::string token;  // empty: no token asked
  std::uint64_t max_body_bytes = std::uint64_t{1} << 20;
  size_t max_line_bytes = size_t{1} << 20;
  std::string version;
};

// A complete answer.
struct Reply {
  http::status status = http::status::ok;
  std::string content_type = "application/json";
  std::string body;
  std::vector<std::pair<http::field, std::string>> headers;
  size_t addresses = 0, malformed = 0;
};

Reply ErrorReply(http::status status, std::string_view message);

// What the header decides.
struct Admission {
  Route route = Route::kUnmatched;
  addrnorm::Options options;   // from the query (normalize, batch)
  std::string country;         // the code of a country request (ASCII, as sent)
  int language = 3;            // its ?lang=
  std::optional<Reply> refusal;
};

// `content_length` as the request declares it; `chunked` for a chunked body.
Admission Admit(const http::request_header<>& header, std::optional<std::uint64_t> content_length,
                bool chunked, const Config& config);

// The answer of an admitted request that is not a batch, on its whole body.
Reply Answer(const Admission& admission, std::string_view body, const Config& config,
             const Metrics& metrics, bool draining);

// Equality whose time depends only on the length of `given`, never on where
// it first differs from `expected` (which must not be empty).
bool ConstantTimeEquals(std::string_view given, std::string_view expected);

}  // namespace addrd
