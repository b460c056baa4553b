// The HTTP side of addrd: the listening socket, one coroutine per
// connection (keep-alive and pipelining through the connection's read
// buffer), the timeouts that keep a slow client from holding anything, the
// connection limit, the streamed batch, the access log and the drain on
// SIGTERM or SIGINT.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include <boost/asio/ip/tcp.hpp>

#include "service.h"

namespace addrd {

struct ServerOptions {
  boost::asio::ip::tcp::endpoint listen;
  unsigned threads = 1;
  std::chrono::milliseconds header_timeout{10'000};
  std::chrono::milliseconds body_timeout{30'000};
  std::chrono::milliseconds idle_timeout{60'000};
  std::chrono::milliseconds drain{30'000};
  size_t max_connections = 1024;
  bool access_log = true;
  Config config;
};

// Binds, prints the bound address as the first line of standard output, and
// serves until a signal has been drained.  Returns the exit status: 0 when
// every request in flight was finished, 1 when the drain time ran out or the
// address could not be bound.
int Serve(const ServerOptions& options);

}  // namespace addrd
