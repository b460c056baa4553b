/*
 * Adds up what each request reports and prints the totals as Prometheus text. Request and Render
 * take the same mutex, so the counters and histograms in one rendering agree with each other. The
 * public gauges are atomics changed outside that lock, so they may move while the text is being
 * built.
 */
#include "metrics.h"

#include <cstdio>

namespace addrd {
namespace {

// Formats one line into a fixed buffer. snprintf returns the length the full text would need, so
// the length is capped at 255, the characters the buffer can hold before its NUL; a formatting
// error appends nothing.
void Append(std::string& out, const char* format, auto... args) {
  char line[256];
  const int n = std::snprintf(line, sizeof line, format, args...);
  if (n > 0) out.append(line, std::min<size_t>(static_cast<size_t>(n), sizeof line - 1));
}

}  // namespace

void Metrics::Request(std::string_view route, int status, double seconds, size_t addresses,
                      size_t malformed) {
  std::lock_guard lock(mutex_);
  // A missing key starts at zero, so a route and status pair appears in the output from its first
  // request on.
  ++requests_[{route, status}];
  Durations& d = durations_[route];
  // Buckets are cumulative, as Prometheus expects: a request of 0.03 s is added to the eight
  // buckets from 0.05 to 10 and leaves the six smaller ones alone. One of 12 s enters none of them
  // and shows only in `count`.
  for (size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) ++d.buckets[i];
  }
  ++d.count;
  d.sum += seconds;
  addresses_ += addresses;
  malformed_ += malformed;
}

std::string Metrics::Render() const {
  std::string out;
  std::lock_guard lock(mutex_);
  out += "# HELP addrd_requests_total Requests answered, by route and status.\n";
  out += "# TYPE addrd_requests_total counter\n";
  for (const auto& [key, n] : requests_) {
    // The route is a string_view, which need not end in a NUL, so its length goes along as the
    // precision.
    Append(out, "addrd_requests_total{route=\"%.*s\",status=\"%d\"} %llu\n",
           static_cast<int>(key.first.size()), key.first.data(), key.second,
           static_cast<unsigned long long>(n));
  }
  out += "# HELP addrd_addresses_total Addresses normalised (single and batch).\n";
  out += "# TYPE addrd_addresses_total counter\n";
  Append(out, "addrd_addresses_total %llu\n", static_cast<unsigned long long>(addresses_));
  out += "# HELP addrd_malformed_lines_total Records that could not be read (error records).\n";
  out += "# TYPE addrd_malformed_lines_total counter\n";
  Append(out, "addrd_malformed_lines_total %llu\n", static_cast<unsigned long long>(malformed_));
  out += "# HELP addrd_request_duration_seconds Time from a request's header to its last byte.\n";
  out += "# TYPE addrd_request_duration_seconds histogram\n";
  for (const auto& [name, d] : durations_) {
    const std::string route(name);
    for (size_t i = 0; i < kBuckets.size(); ++i) {
      Append(out, "addrd_request_duration_seconds_bucket{route=\"%s\",le=\"%g\"} %llu\n",
             route.c_str(), kBuckets[i], static_cast<unsigned long long>(d.buckets[i]));
    }
    // The +Inf bucket is the total count, which includes requests slower than the last bound.
    Append(out, "addrd_request_duration_seconds_bucket{route=\"%s\",le=\"+Inf\"} %llu\n",
           route.c_str(), static_cast<unsigned long long>(d.count));
    Append(out, "addrd_request_duration_seconds_sum{route=\"%s\"} %.6f\n", route.c_str(), d.sum);
    Append(out, "addrd_request_duration_seconds_count{route=\"%s\"} %llu\n", route.c_str(),
           static_cast<unsigned long long>(d.count));
  }
  out += "# HELP addrd_requests_in_flight Requests being answered.\n";
  out += "# TYPE addrd_requests_in_flight gauge\n";
  Append(out, "addrd_requests_in_flight %ld\n", in_flight.load());
  out += "# HELP addrd_open_connections Client connections open.\n";
  out += "# TYPE addrd_open_connections gauge\n";
  Append(out, "addrd_open_connections %ld\n", open_connections.load());
  out += "# HELP addrd_refused_connections_total Connections answered 503 over --max-connections.\n";
  out += "# TYPE addrd_refused_connections_total counter\n";
  Append(out, "addrd_refused_connections_total %llu\n",
         static_cast<unsigned long long>(refused_connections.load()));
  return out;
}

}  // namespace addrd
