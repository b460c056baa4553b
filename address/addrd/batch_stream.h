// The batch endpoint's body, read as addrnorm reads a JSON Lines file: the
// record layer's line splitter cuts it into numbered lines (its blank-line,
// byte-order-mark, line-end and line-limit rules), a body whose first line
// looks like UTF-16 is refused, and the record layer's runner answers every
// other line with its result or its error record.  Bytes are fed as they
// arrive; the output of every complete line is appended at once, so results
// flow while the body is still coming.  Memory stays bounded: only the
// unfinished line is kept, and never more of it than the line limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "line_splitter.h"
#include "normalize.h"
#include "record_format.h"

namespace addrd {

// addrnorm's default line limit.
inline constexpr size_t kDefaultMaxLineBytes = size_t{1} << 20;

class BatchStream {
 public:
  BatchStream(const addrnorm::Options& options, size_t max_line_bytes);

  // Appends to `out` the output of the lines that `bytes` completes.  False
  // once the body is refused (it looks like UTF-16): nothing more is read.
  bool Feed(std::string_view bytes, std::string& out);
  // The end of the body: a last line without a line end counts.
  bool Finish(std::string& out);

  bool refused() const { return refused_; }
  size_t lines() const { return feed_.splitter().lines(); }
  size_t addresses() const { return addresses_; }
  size_t malformed() const { return malformed_; }

 private:
  bool OnLine(std::string_view text, const addrnorm::SplitLine& line, std::string& out);

  addrnorm::RecordRunner<addrnorm::JsonLinesRecords> runner_;
  const std::string too_long_;
  addrnorm::LineFeeder feed_;
  bool seen_content_ = false;
  bool refused_ = false;
  size_t addresses_ = 0, malformed_ = 0;
};

}  // namespace addrd
