// The batch endpoint's body, read as addrnorm reads a JSON Lines file: lines
// numbered from 1 (blank ones counted, not answered), a byte-order mark on
// the first line dropped, a line over the limit answered with an error
// record, a malformed line with an error record, every other line with its
// result.  Bytes are fed as they arrive; the output of every complete line
// is appended at once, so results flow while the body is still coming.
// Memory stays bounded: only the unfinished line is kept, and never more of
// it than the line limit.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "normalize.h"
#include "record.h"

namespace addrd {

// addrnorm's default line limit.
inline constexpr size_t kDefaultMaxLineBytes = size_t{1} << 20;

class BatchStream {
 public:
  BatchStream(const addrnorm::Options& options, size_t max_line_bytes);

  // Appends to `out` the output of the lines that `bytes` completes.  False
  // once the body is refused (it looks like UTF-16): nothing more is read.
  bool Feed(std::string_view bytes, std::string& out);
  // The end of the body: a last line without a line feed counts.
  bool Finish(std::string& out);

  bool refused() const { return refused_; }
  size_t lines() const { return number_; }
  size_t addresses() const { return addresses_; }
  size_t malformed() const { return malformed_; }

 private:
  void EndLine(std::string_view text, bool too_long, std::string& out);

  const addrnorm::Options options_;
  const size_t max_line_bytes_;
  const std::string too_long_;
  // The unfinished line, and whether it is over the limit (its further
  // bytes are dropped up to the line feed).
  std::string pending_;
  bool skipping_ = false;
  std::string skipped_head_;
  bool seen_content_ = false;
  bool refused_ = false;
  size_t number_ = 0, addresses_ = 0, malformed_ = 0;

  simdjson::dom::parser parser_;
  addrnorm::Record record_;
  addrnorm::Result result_;
  std::string error_;
};

}  // namespace addrd
