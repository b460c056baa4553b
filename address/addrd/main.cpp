// addrd: the address engine as an HTTP service.  Reads its options, the
// token, checks that a public address is not served without one, and runs
// the server (server.h) until SIGTERM or SIGINT has been drained.
#include <CLI/CLI.hpp>

#include <boost/asio/ip/address.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "batch_stream.h"
#include "server.h"

namespace {

// For mistakes in the options, found before the server starts; Serve itself returns 0 or 1, so a
// caller can tell the two apart.
constexpr int kExitUsage = 2;

// ADDR:PORT, [V6ADDR]:PORT; "localhost" is the IPv4 loopback.
bool ParseListen(const std::string& text, boost::asio::ip::tcp::endpoint& out, std::string& why) {
  // The last colon is the separator, so the colons of an IPv6 address stay in the host: [::1]:8080
  // splits into [::1] and 8080.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) {
    why = "give the address as ADDR:PORT, e.g. 127.0.0.1:8080";
    return false;
  }
  std::string host = text.substr(0, colon);
  const std::string port_text = text.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost") host = "127.0.0.1";
  unsigned long port = 0;
  char* end = nullptr;
  // strtoul reports overflow through errno and does not clear it on success, so an old value would
  // make a good port look wrong.
  errno = 0;
  port = std::strtoul(port_text.c_str(), &end, 10);
  // Empty text needs its own test, since strtoul reads it as 0 with nothing left over. For 80x,
  // `end` stops at the x, which is refused.
  if (port_text.empty() || *end != '\0' || errno != 0 || port > 65535) {
    why = "the port must be a number from 0 to 65535";
    return false;
  }
  boost::system::error_code ec;
  const auto address = boost::asio::ip::make_address(host, ec);
  if (ec) {
    why = "'" + host + "' is not an IP address";
    return false;
  }
  // Written only after both parts have parsed; on failure the caller's endpoint is unchanged.
  out = {address, static_cast<unsigned short>(port)};
  return true;
}

// Reads the whole file and strips blanks and line ends at both ends, so that the line feed an
// editor adds does not become part of the token. On failure `why` begins with the path.
bool ReadToken(const std::string& path, std::string& token, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  // An empty file makes this insertion fail on `text` but leaves it empty, so the case ends at the
  // "holds no token" message below.
  text << in.rdbuf();
  if (in.bad()) {
    why = path + ": read error";
    return false;
  }
  token = text.str();
  while (!token.empty() && std::strchr(" \t\r\n", token.back())) token.pop_back();
  while (!token.empty() && std::strchr(" \t\r\n", token.front())) token.erase(0, 1);
  if (token.empty()) {
    why = path + " holds no token";
    return false;
  }
  // The type is unsigned so that bytes from 0x80 up compare as large numbers, not negative ones.
  // Blanks at the ends are gone by now; one in the middle is 0x20, below the range, and refused.
  for (const unsigned char ch : token) {
    if (ch < 0x21 || ch > 0x7E) {
      why = path + ": a token is one line of visible ASCII characters";
      return false;
    }
  }
  return true;
}

// Rounds to whole milliseconds, so fractions of a second can be given as options: 0.25 becomes
// 250.
std::chrono::milliseconds Millis(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
}

}  // namespace

int main(int argc, char** argv) {
  addrd::ServerOptions o;
  o.config.version = ADDRD_VERSION;
  // hardware_concurrency may return 0 when the count is unknown, and at least one thread has to
  // serve.
  o.threads = std::max(1u, std::thread::hardware_concurrency());
  std::string listen = "127.0.0.1:8080";
  std::string token_file;
  bool allow_unauthenticated = false, no_access_log = false;
  double header_timeout = 10, body_timeout = 30, idle_timeout = 60, drain = 30;
  // Set before parsing, so that the option replaces it only when given.
  o.config.max_line_bytes = addrd::kDefaultMaxLineBytes;

  CLI::App app{
      "addrd: the address engine as an HTTP service.\n"
      "POST /v1/normalize (one JSON object), POST /v1/normalize/batch (JSON Lines, streamed),\n"
      "GET /v1/countries/{code}?lang=N, /healthz, /readyz, /version, /metrics.\n"
      "Answers as `addrnorm --format jsonl` does.",
      "addrd"};
  app.set_version_flag("-V,--version", std::string("addrd ") + ADDRD_VERSION);
  app.add_option("--listen", listen, "ADDR:PORT to listen on; port 0 takes a free port (default "
                                     "127.0.0.1:8080); the bound address is printed first");
  app.add_option("--threads", o.threads, "Threads serving connections (default: one per core)")
      ->check(CLI::Range(1u, 1024u));
  app.add_option("--header-timeout", header_timeout,
                 "Seconds a request header may take to arrive (default 10; then 408)")
      ->check(CLI::PositiveNumber);
  app.add_option("--body-timeout", body_timeout,
                 "Seconds a body may pause, and a response write may stall (default 30)")
      ->check(CLI::PositiveNumber);
  app.add_option("--idle-timeout", idle_timeout,
                 "Seconds a kept-alive connection may wait for its next request (default 60)")
      ->check(CLI::PositiveNumber);
  app.add_option("--max-body-bytes", o.config.max_body_bytes,
                 "Largest body of a single request (default 1048576; then 413); the batch\n"
                 "body is streamed and has no limit but --max-line-bytes per line");
  app.add_option("--max-line-bytes", o.config.max_line_bytes,
                 "Longest batch line (default 1048576, as addrnorm); a longer one gets an\n"
                 "error record")
      ->check(CLI::PositiveNumber);
  app.add_option("--max-connections", o.max_connections,
                 "Connections served at once (default 1024); more are answered 503")
      ->check(CLI::PositiveNumber);
  app.add_option("--drain-seconds", drain,
                 "On SIGTERM or SIGINT, seconds to finish the requests in flight (default 30)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--token-file", token_file,
                 "File holding the shared token that clients send as Authorization: Bearer");
  app.add_flag("--allow-unauthenticated", allow_unauthenticated,
               "Serve a non-loopback address without a token");
  app.add_flag("--no-access-log", no_access_log, "Write no access-log lines to standard error");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version; exit prints their text and returns 0. Its
    // various codes for real errors are folded into kExitUsage.
    return app.exit(e) == 0 ? 0 : kExitUsage;
  }

  std::string why;
  if (!ParseListen(listen, o.listen, why)) {
    std::fprintf(stderr, "addrd: --listen %s: %s\n", listen.c_str(), why.c_str());
    return kExitUsage;
  }
  // The token is loaded before the loopback check below, which depends on whether there is one.
  if (!token_file.empty() && !ReadToken(token_file, o.config.token, why)) {
    std::fprintf(stderr, "addrd: --token-file %s\n", why.c_str());
    return kExitUsage;
  }
  if (o.config.token.empty() && !o.listen.address().is_loopback() && !allow_unauthenticated) {
    std::fprintf(stderr,
                 "addrd: %s is not a loopback address: anyone who reaches it could send card\n"
                 "data; give --token-file, or --allow-unauthenticated when a proxy in front\n"
                 "checks the clients\n",
                 listen.c_str());
    return kExitUsage;
  }
  o.header_timeout = Millis(header_timeout);
  o.body_timeout = Millis(body_timeout);
  o.idle_timeout = Millis(idle_timeout);
  o.drain = Millis(drain);
  o.access_log = !no_access_log;
  // The server keeps a reference to `o`, which is valid because Serve returns only after its
  // threads have ended. Its result becomes the exit code: 1 when it could not listen or
  // connections were closed by force.
  return addrd::Serve(o);
}
