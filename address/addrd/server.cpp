/*
 * Accepts connections and answers HTTP requests on a pool of threads running one io_context.
 * Accept starts a Session coroutine per connection, each on its own strand; Session calls Request
 * until the connection should end, and Request answers from the header, from a collected body, or
 * through Batch while the body arrives. Accepting, signals and the drain timer share the control_
 * strand. A first signal starts the drain, and Run returns when no work is left on the io_context.
 */
#include "server.h"

#include <boost/asio.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "batch_stream.h"
#include "utf_text.h"

namespace addrd {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using asio::awaitable;
// Makes each awaited operation return its error code as a value instead of throwing, so that
// timeouts and disconnects are handled in line.
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

// A request header larger than this is refused (431).
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
// How much of a body is read at a time; the batch answers each piece's
// complete lines before it reads the next.
constexpr size_t kReadBytes = 64 * 1024;
// After the last response of a connection the client's unread bytes are read
// and dropped for at most this long, so that it gets the response rather
// than a reset.
constexpr auto kLinger = std::chrono::seconds(1);
// 4 MiB: a client that sends fast is cut off by this count even before the time is up.
constexpr size_t kLingerBytes = 4 << 20;
// Connections over --max-connections being answered 503 at once; more are
// closed without an answer.
constexpr long kMaxRefusing = 1024;

// The state of one client. The session and each pending Deadline handler hold it by shared_ptr, so
// it outlives any callback that may still touch it.
struct Connection {
  explicit Connection(tcp::socket s) : stream(std::move(s)) {}
  beast::tcp_stream stream;
  // Waiting for the next request; touched on the connection's strand only.
  bool idle = true;
  // The read under the current Deadline ran out of time.
  bool timed_out = false;
  // The number of the current Deadline, by which a late timer handler finds out that it is stale.
  unsigned deadline = 0;
  // Where a body is read, a piece at a time; made at the first body.
  std::vector<char> piece;
  // Allocated on first use, so a connection that sends no bodies does not cost 64 KiB. It is not
  // resized again, so references to it stay valid as long as the connection.
  std::vector<char>& Piece() {
    if (piece.empty()) piece.resize(kReadBytes);
    return piece;
  }
};

// A time limit on a read that cancels the read rather than close the socket
// (as the stream's own timeout does), so that a 408 can still be written.
class Deadline {
 public:
  Deadline(const std::shared_ptr<Connection>& c, std::chrono::milliseconds limit)
      : c_(*c), timer_(c->stream.get_executor(), limit) {
    // The stream's own timeout, perhaps left over from the idle wait or a write, would close the
    // socket under this read.
    c->stream.expires_never();
    c->timed_out = false;
    // The handler keeps the connection alive and remembers its number. If Deadline 5 is destroyed
    // when its handler is already queued, the counter stands at 6 and the handler does nothing;
    // otherwise it would cancel a later operation.
    timer_.async_wait([c, id = ++c->deadline](const beast::error_code& ec) {
      if (ec || c->deadline != id) return;
      c->timed_out = true;
      beast::error_code ignored;
      c->stream.socket().cancel(ignored);
    });
  }
  // Cancelling does not recall a handler that is already queued, so the number is advanced as
  // well.
  ~Deadline() {
    ++c_.deadline;
    timer_.cancel();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  Connection& c_;
  asio::steady_timer timer_;
};

// One access-log line, with no address text: personal data stay out of logs.
struct Entry {
  // Views, not copies: the text must last until Log has run. The defaults are what is logged when
  // the header could not be read.
  std::string_view method = "-";
  std::string_view route = "unmatched";
  // Stays 0 when no response was started.
  int status = 0;
  std::uint64_t bytes_in = 0, bytes_out = 0;
  size_t addresses = 0, malformed = 0;
  bool complete = true;
  // Request runs once the first bytes are in the buffer, so the wait on an idle connection is not
  // part of the duration.
  Clock::time_point start = Clock::now();
};

// All of Beast's HTTP errors share one category, found here through an arbitrary member. The two
// excluded ones mean the client closed the connection, which leaves nobody to answer.
bool IsParseError(const beast::error_code& ec) {
  return ec.category() == beast::http::make_error_code(http::error::bad_method).category() &&
         ec != http::error::end_of_stream && ec != http::error::partial_message;
}

// What a body read that failed still answers: 408 when it timed out, 400
// when the body is malformed; nothing when the client went away.
std::optional<Reply> BodyReadFailure(const Connection& c, const beast::error_code& ec) {
  // Tested first because the cancelled read reports only that it was aborted; the flag tells a
  // timeout from other failures.
  if (c.timed_out) return ErrorReply(http::status::request_timeout, "request body too slow");
  if (IsParseError(ec)) return ErrorReply(http::status::bad_request, "malformed request body");
  return std::nullopt;
}

std::string Endpoint(const tcp::endpoint& e) {
  const std::string host = e.address().to_string();
  return (e.address().is_v6() ? "[" + host + "]" : host) + ":" + std::to_string(e.port());
}

class Server {
 public:
  explicit Server(const ServerOptions& o)
      : o_(o),
        control_(asio::make_strand(ioc_)),
        acceptor_(control_),
        signals_(control_, SIGINT, SIGTERM),
        drain_timer_(control_) {}

  int Run();

 private:
  awaitable<void> Accept();
  awaitable<void> Session(std::shared_ptr<Connection> c);
  awaitable<void> Refuse(tcp::socket socket);
  // One request; false when the connection ends after it.
  awaitable<bool> Request(std::shared_ptr<Connection> cp, beast::flat_buffer& buffer);
  awaitable<bool> Batch(std::shared_ptr<Connection> cp, beast::flat_buffer& buffer,
                        http::request_parser<http::buffer_body>& parser, const Admission& a,
                        Entry& e, bool keep_alive);
  // The next bytes of a body, into the connection's piece, under the body
  // deadline: the error (a full piece is none) and how many bytes came.
  awaitable<std::pair<beast::error_code, size_t>> ReadBodyPiece(
      std::shared_ptr<Connection> cp, beast::flat_buffer& buffer,
      http::request_parser<http::buffer_body>& parser, Entry& e);
  awaitable<bool> Write(beast::tcp_stream& stream, Reply reply, unsigned version, bool keep_alive,
                        Entry& e);
  awaitable<void> Close(beast::tcp_stream& stream);

  void OnSignal(const beast::error_code& ec);
  void BeginDrain();
  void ForceClose();
  void Ended(Connection* c);
  std::vector<std::shared_ptr<Connection>> Open();
  void Log(const Entry& e);

  // A reference: the options must outlive the server.
  const ServerOptions& o_;
  asio::io_context ioc_;
  asio::strand<asio::io_context::executor_type> control_;
  tcp::acceptor acceptor_;
  asio::signal_set signals_;
  asio::steady_timer drain_timer_;
  Metrics metrics_;

  std::mutex mutex_;
  // Weak pointers, so that this list does not keep a connection alive; the raw pointer is only a
  // key for erasing it.
  std::unordered_map<Connection*, std::weak_ptr<Connection>> connections_;
  std::atomic<bool> draining_{false};
  std::atomic<bool> forced_{false};
  std::atomic<long> refusing_{0};
  std::mutex log_mutex_;
};

// Counts the request in the metrics even when the access log is off. A request is passed here
// once, after its answer has been written or has failed.
void Server::Log(const Entry& e) {
  const double seconds = std::chrono::duration<double>(Clock::now() - e.start).count();
  metrics_.Request(e.route, e.status, seconds, e.addresses, e.malformed);
  if (!o_.access_log) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm utc{};
  // The _r form writes to a local variable; plain gmtime shares one buffer between the threads
  // that log.
  gmtime_r(&ts.tv_sec, &utc);
  char time[96];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(ts.tv_nsec / 1000000));
  char line[512];
  // Only numbers and fixed names go into the line, so nothing needs JSON escaping.
  const int n = std::snprintf(
      line, sizeof line,
      "{\"time\":\"%s\",\"method\":\"%.*s\",\"route\":\"%.*s\",\"status\":%d,\"bytes_in\":%llu,"
      "\"bytes_out\":%llu,\"duration_ms\":%.3f,\"addresses\":%zu,\"malformed\":%zu%s}\n",
      time, static_cast<int>(e.method.size()), e.method.data(), static_cast<int>(e.route.size()),
      e.route.data(), e.status, static_cast<unsigned long long>(e.bytes_in),
      static_cast<unsigned long long>(e.bytes_out), seconds * 1000, e.addresses, e.malformed,
      e.complete ? "" : ",\"complete\":false");
  if (n <= 0) return;
  // The whole line goes out under one lock, so that lines of different threads do not mix.
  std::lock_guard lock(log_mutex_);
  std::fwrite(line, 1, std::min<size_t>(static_cast<size_t>(n), sizeof line - 1), stderr);
  std::fflush(stderr);
}

// Sends a complete reply and records it in `e`. False means the write failed and the connection
// cannot be used further.
awaitable<bool> Server::Write(beast::tcp_stream& stream, Reply reply, unsigned version,
                              bool keep_alive, Entry& e) {
  http::response<http::string_body> res{reply.status, version};
  res.set(http::field::server, "addrd");
  res.set(http::field::content_type, reply.content_type);
  for (auto& [field, value] : reply.headers) res.set(field, value);
  res.keep_alive(keep_alive);
  res.body() = std::move(reply.body);
  // Derives Content-Length from the body, so it has to follow the assignment of the body.
  res.prepare_payload();
  // Set before the write, so that a response cut short is still logged with its status, marked as
  // not complete.
  e.status = static_cast<int>(reply.status);
  e.addresses += reply.addresses;
  e.malformed += reply.malformed;
  stream.expires_after(o_.body_timeout);
  auto [ec, n] = co_await http::async_write(stream, res, kTuple);
  if (ec) {
    e.complete = false;
    co_return false;
  }
  // Counts body bytes, without the header, and only once the write has succeeded. reply.body has
  // been moved from, so the size is taken from the response.
  e.bytes_out += res.body().size();
  co_return true;
}

// Ends the sending side first, so the client sees the end of the response, then discards what it
// still sends until it closes, an error occurs or a limit is reached. After a forced stop there is
// no such wait.
awaitable<void> Server::Close(beast::tcp_stream& stream) {
  beast::error_code ec;
  stream.socket().shutdown(tcp::socket::shutdown_send, ec);
  if (!ec && !forced_) {
    stream.expires_after(kLinger);
    std::vector<char> sink(16 * 1024);
    for (size_t dropped = 0; dropped < kLingerBytes;) {
      auto [rec, n] = co_await stream.async_read_some(asio::buffer(sink), kTuple);
      if (rec) break;
      dropped += n;
    }
  }
  stream.close();
}

awaitable<bool> Server::Request(std::shared_ptr<Connection> cp, beast::flat_buffer& buffer) {
  Connection& c = *cp;
  // With buffer_body the parser puts body bytes into memory the caller supplies, so a batch of any
  // length can be read piece by piece.
  http::request_parser<http::buffer_body> parser;
  parser.header_limit(kHeaderLimit);
  parser.body_limit(boost::none);  // the routes set their own limits
  Entry e;
  beast::error_code ec;
  {
    // The block ends the deadline before any reply is written; still running, it could cancel the
    // write of the 408.
    Deadline deadline(cp, o_.header_timeout);
    std::tie(ec, std::ignore) = co_await http::async_read_header(c.stream, buffer, parser, kTuple);
  }
  if (ec) {
    // A timeout or a malformed header is answered and logged; a client that simply went away gets
    // neither. The replies use version 11, HTTP/1.1, because the request's own version may not
    // have been read.
    if (c.timed_out) {
      co_await Write(c.stream, ErrorReply(http::status::request_timeout, "request header too slow"),
                     11, false, e);
      Log(e);
    } else if (IsParseError(ec)) {
      const bool too_big = ec == http::error::header_limit;
      co_await Write(c.stream,
                     ErrorReply(too_big ? http::status::request_header_fields_too_large
                                        : http::status::bad_request,
                                too_big ? "request header too large" : "malformed request"),
                     11, false, e);
      Log(e);
    }
    co_return false;
  }
  ++metrics_.in_flight;
  // Lowers the gauge on every way out of the coroutine, so the co_returns below need no count of
  // their own.
  struct Leave {
    std::atomic<long>& n;
    ~Leave() { --n; }
  } leave{metrics_.in_flight};

  auto& req = parser.get();
  std::optional<std::uint64_t> length;
  if (parser.content_length()) length = *parser.content_length();
  const Admission a = Admit(req.base(), length, parser.chunked(), o_.config);
  e.method = http::to_string(req.method());
  e.route = RouteName(a.route);
  bool keep_alive = req.keep_alive() && !draining_;
  // A refused GET without a body is complete after its header and may keep the connection; a POST
  // whose body is still to come ends it.
  if (a.refusal) {
    // A body not read cannot be skipped to the next request.
    keep_alive = keep_alive && parser.is_done();
    const bool ok = co_await Write(c.stream, *a.refusal, req.version(), keep_alive, e);
    Log(e);
    co_return ok && keep_alive;
  }
  // Sent after admission, so a client that waits for this go-ahead learns of a refusal before it
  // sends the body.
  if (!parser.is_done() && beast::iequals(req[http::field::expect], "100-continue")) {
    http::response<http::empty_body> go_on{http::status::continue_, req.version()};
    c.stream.expires_after(o_.body_timeout);
    auto [wec, n] = co_await http::async_write(c.stream, go_on, kTuple);
    if (wec) co_return false;
  }
  if (a.route == Route::kBatch) {
    const bool again = co_await Batch(cp, buffer, parser, a, e, keep_alive);
    Log(e);
    co_return again;
  }

  std::string body;
  std::vector<char>& piece = c.Piece();
  while (!parser.is_done()) {
    const auto [rec, got] = co_await ReadBodyPiece(cp, buffer, parser, e);
    if (rec) {
      if (std::optional<Reply> failure = BodyReadFailure(c, rec)) {
        co_await Write(c.stream, std::move(*failure), req.version(), false, e);
      } else {
        e.complete = false;
      }
      Log(e);
      co_return false;
    }
    // Checked before appending, so `body` stays within the limit. With a limit of 100, 90 bytes
    // held and 20 more arriving give 413. The header alone cannot settle this when it states no
    // length.
    if (body.size() + got > o_.config.max_body_bytes) {
      co_await Write(c.stream,
                     ErrorReply(http::status::payload_too_large,
                                "body over " + std::to_string(o_.config.max_body_bytes) + " bytes"),
                     req.version(), false, e);
      Log(e);
      co_return false;
    }
    body.append(piece.data(), got);
  }
  const bool ok = co_await Write(c.stream, Answer(a, body, o_.config, metrics_, draining_),
                                 req.version(), keep_alive, e);
  Log(e);
  co_return ok && keep_alive;
}

awaitable<std::pair<beast::error_code, size_t>> Server::ReadBodyPiece(
    std::shared_ptr<Connection> cp, beast::flat_buffer& buffer,
    http::request_parser<http::buffer_body>& parser, Entry& e) {
  Connection& c = *cp;
  std::vector<char>& piece = c.Piece();
  auto& body = parser.get().body();
  // Set anew for each read, because the parser moves these fields as it fills the piece.
  body.data = piece.data();
  body.size = piece.size();
  beast::error_code ec;
  {
    Deadline deadline(cp, o_.body_timeout);
    std::tie(ec, std::ignore) = co_await http::async_read_some(c.stream, buffer, parser, kTuple);
  }
  // need_buffer means that the piece is full, which is normal for a long body; the caller comes
  // back for the rest.
  if (ec == http::error::need_buffer) ec = {};
  // After the read, body.size is the room left: with 65036 of 65536 bytes free, 500 have arrived.
  const size_t got = piece.size() - body.size;
  e.bytes_in += got;
  co_return std::pair{ec, got};
}

// Answers lines while the body is still coming. The response header is held back until there is
// output or the body ends, so that a failure before then can still have its own status; after
// that, a failure can only cut the response short.
awaitable<bool> Server::Batch(std::shared_ptr<Connection> cp, beast::flat_buffer& buffer,
                              http::request_parser<http::buffer_body>& parser, const Admission& a,
                              Entry& e, bool keep_alive) {
  Connection& c = *cp;
  auto& req = parser.get();
  const unsigned version = req.version();
  // HTTP/1.0 has no chunked coding: the body ends with the connection.
  const bool chunked = version >= 11;
  if (!chunked) keep_alive = false;
  http::response<http::empty_body> head{http::status::ok, version};
  head.set(http::field::server, "addrd");
  head.set(http::field::content_type, "application/x-ndjson");
  head.chunked(chunked);
  head.keep_alive(keep_alive);
  http::response_serializer<http::empty_body> serializer{head};
  bool head_sent = false;

  BatchStream batch(a.options, o_.config.max_line_bytes);
  std::vector<char>& piece = c.Piece();
  std::string out;
  // Copies the running totals instead of adding to them, so it may be called on any exit.
  auto count = [&] {
    e.addresses = batch.addresses();
    e.malformed = batch.malformed();
  };
  // False at once for an empty body. The loop then runs a single time without reading, and the
  // client gets a 200 with no records.
  bool more = !parser.is_done();
  bool end = false;
  while (!end) {
    size_t got = 0;
    if (more) {
      beast::error_code rec;
      std::tie(rec, got) = co_await ReadBodyPiece(cp, buffer, parser, e);
      if (rec) {
        count();
        std::optional<Reply> failure = BodyReadFailure(c, rec);
        // Once the 200 is out, a second status line would land inside the body, so the connection
        // just ends, without the final chunk that would mark the response as whole.
        if (!head_sent && failure) {
          co_await Write(c.stream, std::move(*failure), version, false, e);
        } else {
          if (!head_sent) e.status = 0;
          e.complete = false;
        }
        co_return false;
      }
      more = !parser.is_done();
    }
    // Each pass sends what its own piece completed; the unfinished line waits inside `batch`.
    out.clear();
    batch.Feed(std::string_view(piece.data(), got), out);
    // Finish can refuse as well, when the whole body is one line without a line end, so the test
    // for a refusal comes after it.
    if (!more && !batch.refused()) {
      batch.Finish(out);
      end = true;
    }
    // A refusal can come only with the first line, before any output, so the header has not been
    // sent and a full 415 is still possible.
    if (batch.refused()) {
      count();
      co_await Write(c.stream,
                     ErrorReply(http::status::unsupported_media_type,
                                "the body looks like UTF-16 (a byte-order mark or NUL bytes "
                                "between the characters); send UTF-8"),
                     version, false, e);
      co_return false;
    }
    // Nothing to send yet, for example in the middle of a long line. At the end the code goes on
    // regardless, so that the header is sent even without records.
    if (out.empty() && !end) continue;
    c.stream.expires_after(o_.body_timeout);
    if (!head_sent) {
      auto [hec, n] = co_await http::async_write_header(c.stream, serializer, kTuple);
      if (hec) {
        count();
        e.complete = false;
        co_return false;
      }
      head_sent = true;
      e.status = 200;
    }
    // An empty chunk would mean the end of a chunked body, so none is written.
    if (!out.empty()) {
      auto [wec, n] = chunked ? co_await asio::async_write(c.stream, http::make_chunk(asio::buffer(out)), kTuple)
                              : co_await asio::async_write(c.stream, asio::buffer(out), kTuple);
      if (wec) {
        count();
        e.complete = false;
        co_return false;
      }
      e.bytes_out += out.size();
    }
  }
  count();
  // The zero-length chunk tells the client that the response is complete and lets the connection
  // be used again.
  if (chunked) {
    c.stream.expires_after(o_.body_timeout);
    auto [lec, n] = co_await asio::async_write(c.stream, http::make_chunk_last(), kTuple);
    if (lec) {
      e.complete = false;
      co_return false;
    }
  }
  co_return keep_alive;
}

awaitable<void> Server::Session(std::shared_ptr<Connection> c) {
  beast::flat_buffer buffer;
  for (;;) {
    // Bytes read past the end of one request stay in the buffer. If the next request has already
    // begun there, it is served without waiting on the socket.
    if (buffer.size() == 0) {
      // Set before draining_ is tested: a drain that starts just after the test finds the
      // connection idle and closes it, so it cannot be left waiting here.
      c->idle = true;
      if (draining_) break;
      c->stream.expires_after(o_.idle_timeout);
      auto [ec, n] = co_await c->stream.async_read_some(buffer.prepare(kReadBytes), kTuple);
      if (ec) break;
      buffer.commit(n);
    }
    // From here a drain lets the request finish instead of closing the socket.
    c->idle = false;
    if (!co_await Request(c, buffer)) break;
  }
  c->idle = false;
  // Closing comes before the counts, so the connection holds its place under the limit until the
  // socket is closed.
  co_await Close(c->stream);
  --metrics_.open_connections;
  Ended(c.get());
}

awaitable<void> Server::Refuse(tcp::socket socket) {
  beast::tcp_stream stream(std::move(socket));
  Entry e;
  Reply r = ErrorReply(http::status::service_unavailable, "too many connections");
  r.headers.emplace_back(http::field::retry_after, "1");
  stream.expires_after(kLinger);
  co_await Write(stream, std::move(r), 11, false, e);
  co_await Close(stream);
  --refusing_;
}

// Runs on control_ until BeginDrain closes the acceptor. Each socket is accepted onto a new
// strand, so handlers of one connection do not run at the same time while different connections
// can.
awaitable<void> Server::Accept() {
  for (;;) {
    auto [ec, socket] = co_await acceptor_.async_accept(asio::make_strand(ioc_), kTuple);
    if (ec) {
      if (!acceptor_.is_open() || ec == asio::error::operation_aborted) co_return;
      // Out of descriptors or memory for a moment: wait instead of spinning.
      asio::steady_timer pause(control_, std::chrono::milliseconds(100));
      co_await pause.async_wait(kTuple);
      continue;
    }
    // This accept was completed just before the drain closed the acceptor; the socket is closed as
    // it goes out of scope.
    if (draining_) co_return;
    // Only this coroutine raises the count, so it cannot pass the limit between the test and the
    // increment.
    if (metrics_.open_connections.load() >= static_cast<long>(o_.max_connections)) {
      ++metrics_.refused_connections;
      // The refusals are bounded too: past kMaxRefusing, the socket is just closed.
      if (refusing_.load() >= kMaxRefusing) continue;
      ++refusing_;
      // Taken before the socket is moved into the coroutine's argument, since the order of
      // evaluation in the call is not fixed.
      auto executor = socket.get_executor();
      asio::co_spawn(executor, Refuse(std::move(socket)), asio::detached);
      continue;
    }
    // Turns off Nagle's algorithm, so small pieces of batch output are not held back. A failure
    // here is ignored; the connection works without it.
    socket.set_option(tcp::no_delay(true), ec);
    auto c = std::make_shared<Connection>(std::move(socket));
    ++metrics_.open_connections;
    {
      // Listed before the session starts, because a short session may call Ended on another thread
      // at once.
      std::lock_guard lock(mutex_);
      connections_.emplace(c.get(), c);
    }
    auto executor = c->stream.get_executor();
    asio::co_spawn(executor, Session(c), [](std::exception_ptr p) {
      if (!p) return;
      try {
        std::rethrow_exception(p);
      } catch (const std::exception& x) {
        std::fprintf(stderr, "addrd: connection ended: %s\n", x.what());
      }
    });
  }
}

// Takes strong pointers under the lock, so that callers can work through them without holding it
// and no connection vanishes meanwhile.
std::vector<std::shared_ptr<Connection>> Server::Open() {
  std::vector<std::shared_ptr<Connection>> open;
  std::lock_guard lock(mutex_);
  for (auto& [raw, weak] : connections_) {
    if (auto c = weak.lock()) open.push_back(std::move(c));
  }
  return open;
}

void Server::Ended(Connection* c) {
  std::lock_guard lock(mutex_);
  connections_.erase(c);
  if (connections_.empty() && draining_) {
    // The timer and signals belong to control_, so they are cancelled there. The posted handler
    // runs later, not inside this call, so it can take the mutex itself, and it looks again in
    // case a connection was added meanwhile. Cancelling both waits lets the io_context run out of
    // work.
    asio::post(control_, [this] {
      std::lock_guard again(mutex_);
      if (!connections_.empty()) return;
      drain_timer_.cancel();
      signals_.cancel();
    });
  }
}

void Server::ForceClose() {
  // Set before the sockets are closed, so that sessions which then end skip the lingering read,
  // and Run returns 1.
  forced_ = true;
  for (auto& c : Open()) {
    // A socket may not be used from two threads at once, so each is closed on its own strand. Its
    // pending operation then fails and the session ends by its usual path.
    asio::post(c->stream.get_executor(), [c] {
      beast::error_code ec;
      c->stream.socket().close(ec);
    });
  }
}

void Server::BeginDrain() {
  // Comes first, so that sessions and Accept see it before the sockets start to close.
  draining_ = true;
  beast::error_code ec;
  acceptor_.close(ec);
  const auto open = Open();
  std::fprintf(stderr, "addrd: draining %zu connection(s) for at most %.1f s\n", open.size(),
               std::chrono::duration<double>(o_.drain).count());
  for (auto& c : open) {
    asio::post(c->stream.get_executor(), [c] {
      // Tested on the connection's strand, where the flag is changed. A busy connection is left to
      // finish its request.
      if (!c->idle) return;
      beast::error_code ignored;
      c->stream.socket().close(ignored);
    });
  }
  // With no connection left, no later call of Ended would cancel the signal wait, and Run would
  // not return.
  if (open.empty()) {
    signals_.cancel();
    return;
  }
  drain_timer_.expires_after(o_.drain);
  drain_timer_.async_wait([this](const beast::error_code& tec) {
    // Cancelled because the last connection ended in time.
    if (tec) return;
    std::fprintf(stderr, "addrd: drain time over; closing the connections still open\n");
    ForceClose();
  });
}

void Server::OnSignal(const beast::error_code& ec) {
  // The wait was cancelled at the end of a drain; no signal came.
  if (ec) return;
  if (draining_) {
    // A second signal: stop waiting.
    ForceClose();
    return;
  }
  // Armed again first: the drain cancels the wait once nothing is left.
  signals_.async_wait([this](const beast::error_code& sec, int) { OnSignal(sec); });
  BeginDrain();
}

int Server::Run() {
  beast::error_code ec;
  // Each step runs only if the one before succeeded, so `ec` keeps the first error. The reuse
  // option must be set before bind to have effect.
  acceptor_.open(o_.listen.protocol(), ec);
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(o_.listen, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    std::fprintf(stderr, "addrd: cannot listen on %s: %s\n", Endpoint(o_.listen).c_str(),
                 ec.message().c_str());
    return 1;
  }
  // Asked back from the socket because port 0 lets the system choose. The flush matters when
  // standard output is a pipe, where the line would otherwise stay in the buffer.
  const tcp::endpoint bound = acceptor_.local_endpoint(ec);
  std::printf("%s\n", Endpoint(bound).c_str());
  std::fflush(stdout);

  signals_.async_wait([this](const beast::error_code& sec, int) { OnSignal(sec); });
  asio::co_spawn(control_, Accept(), asio::detached);

  std::vector<std::thread> threads;
  // Counting starts at 1 because this thread runs the io_context too: with o_.threads at 4, three
  // are created.
  for (unsigned t = 1; t < o_.threads; ++t) threads.emplace_back([this] { ioc_.run(); });
  // Returns when nothing is pending any more: accepting, signals and timer have ended, and so have
  // all the sessions.
  ioc_.run();
  for (auto& t : threads) t.join();
  std::fprintf(stderr, "addrd: stopped\n");
  return forced_ ? 1 : 0;
}

}  // namespace

// Blocks until the server has stopped; 1 means it could not listen or had to close connections by
// force.
int Serve(const ServerOptions& options) {
  Server server(options);
  return server.Run();
}

}  // namespace addrd
