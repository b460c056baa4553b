// What addrd counts, exposed as Prometheus text: requests by route and
// status, addresses and malformed lines, a request-duration histogram per
// route, requests in flight and open connections.  Safe on any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace addrd {

class Metrics {
 public:
  // Upper bounds of the duration buckets, in seconds (+Inf is implied).
  static constexpr std::array<double, 14> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01,
                                                      0.025,  0.05,  0.1,    0.25,  0.5,
                                                      1,      2.5,   5,      10};

  // `route` must outlive the Metrics (the route names are static).
  void Request(std::string_view route, int status, double seconds, size_t addresses,
               size_t malformed);

  std::atomic<long> in_flight{0};
  std::atomic<long> open_connections{0};
  std::atomic<std::uint64_t> refused_connections{0};

  std::string Render() const;

 private:
  struct Durations {
    std::array<std::uint64_t, kBuckets.size()> buckets{};
    std::uint64_t count = 0;
    double sum = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::pair<std::string_view, int>, std::uint64_t> requests_;
  std::map<std::string_view, Durations> durations_;
  std::uint64_t addresses_ = 0, malformed_ = 0;
};

}  // namespace addrd
