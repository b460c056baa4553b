/*
 * Turns the bytes of a batch body into result and error records. Feed and Finish hand the bytes to
 * the line feeder, which calls OnLine with each line; OnLine has the runner append a record to
 * `out` and counts it. Calls must follow the order of the body, with Finish last. Once refused_ is
 * set, both do nothing but return false.
 */
#include "batch_stream.h"

#include <memory>

namespace addrd {

BatchStream::BatchStream(const addrnorm::Options& options, size_t max_line_bytes)
    : runner_(std::make_unique<addrnorm::JsonLinesRecords>(), options),
      too_long_(addrnorm::LineTooLongReason(max_line_bytes)),
      feed_(max_line_bytes) {}

bool BatchStream::OnLine(std::string_view text, const addrnorm::SplitLine& line,
                         std::string& out) {
  // The encoding is judged once, on the first line handed over, before the runner has written
  // anything; a refusal therefore leaves `out` without records.
  if (!seen_content_) {
    seen_content_ = true;
    if (addrnorm::LooksLikeUtf16(text)) {
      refused_ = true;
      return false;
    }
  }
  // Tested before the text is used: a line over the limit is not parsed, but still gets its
  // numbered record and counts as malformed.
  if (line.too_long) {
    runner_.Refuse(line.number, too_long_, /*write_error=*/true, out);
    ++malformed_;
  } else if (runner_.Process(text, line.number, /*write_error=*/true, out)) {
    ++addresses_;
  } else {
    ++malformed_;
  }
  return true;
}

bool BatchStream::Feed(std::string_view bytes, std::string& out) {
  if (refused_ || bytes.empty()) return !refused_;
  feed_.Feed(bytes, [&](std::string_view text, const addrnorm::SplitLine& line) {
    return OnLine(text, line, out);
  });
  return !refused_;
}

bool BatchStream::Finish(std::string& out) {
  if (!refused_) {
    feed_.Finish([&](std::string_view text, const addrnorm::SplitLine& line) {
      return OnLine(text, line, out);
    });
  }
  return !refused_;
}

}  // namespace addrd
