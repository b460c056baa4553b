// addrd's request handling in memory, no sockets: the bytes after the first
// are an HTTP request as a client would send it; the first byte picks the
// token setting and the size of the pieces the batch body is fed in.  The
// header goes through Beast's parser, the route and refusals through Admit,
// the body through the single answer or the streamed batch.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "batch_stream.h"
#include "service.h"

namespace http = boost::beast::http;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::uint8_t control = data[0];
  const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);

  http::request_parser<http::string_body> parser;
  parser.eager(true);
  parser.header_limit(16 * 1024);
  parser.body_limit(1 << 20);
  boost::beast::error_code ec;
  size_t at = 0;
  // As a socket read feeds it: after need_more the parser must only be
  // called again with more bytes than before, and here there are no more.
  bool incomplete = false;
  while (!parser.is_done() && at < in.size()) {
    const size_t used = parser.put(boost::asio::buffer(in.data() + at, in.size() - at), ec);
    at += used;
    if (ec == http::error::need_more) {
      ec = {};
      incomplete = true;
      break;
    }
    if (ec || used == 0) break;
  }
  if (ec || !parser.is_header_done()) return 0;

  addrd::Config config;
  if (control & 0x80) config.token = "fuzz-token";
  config.max_body_bytes = 4096;
  std::optional<std::uint64_t> length;
  if (parser.content_length()) length = *parser.content_length();
  const addrd::Admission a = addrd::Admit(parser.get().base(), length, parser.chunked(), config);
  if (a.refusal || incomplete || !parser.is_done()) return 0;

  const std::string& body = parser.get().body();
  if (a.route == addrd::Route::kBatch) {
    addrd::BatchStream batch(a.options, 64 + (control & 0x3F) * 8);
    const size_t piece = 1 + (control & 0x1F);
    std::string out;
    for (size_t i = 0; i < body.size(); i += piece) {
      if (!batch.Feed(std::string_view(body).substr(i, piece), out)) break;
    }
    batch.Finish(out);
    // Every answered line ends with its line feed.
    if (!out.empty() && out.back() != '\n') __builtin_trap();
  } else {
    addrd::Metrics metrics;
    const addrd::Reply r = addrd::Answer(a, body, config, metrics, (control & 0x40) != 0);
    if (r.body.empty() || r.body.back() != '\n') __builtin_trap();
  }
  return 0;
}
