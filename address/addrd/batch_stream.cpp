#include "batch_stream.h"

#include <cstring>
#include <memory>

namespace addrd {

BatchStream::BatchStream(const addrnorm::Options& options, size_t max_line_bytes)
    : runner_(std::make_unique<addrnorm::JsonLinesRecords>(), options),
      too_long_(addrnorm::LineTooLongReason(max_line_bytes)),
      split_(max_line_bytes) {}

bool BatchStream::OnLine(const addrnorm::SplitLine& line, std::string& out) {
  const std::string_view text(buf_.data() + line.begin, line.length);
  if (!seen_content_) {
    seen_content_ = true;
    if (addrnorm::LooksLikeUtf16(text)) {
      refused_ = true;
      return false;
    }
  }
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
  const size_t from = size_;
  if (buf_.size() < size_ + bytes.size()) buf_.resize(size_ + bytes.size());
  std::memcpy(buf_.data() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
  split_.Scan(buf_.data(), size_, from,
              [&](const addrnorm::SplitLine& line) { return OnLine(line, out); });
  if (refused_) return false;
  // Only the unfinished line stays, moved to the front for the next piece.
  const size_t begin = split_.line_begin();
  std::memmove(buf_.data(), buf_.data() + begin, size_ - begin);
  size_ -= begin;
  split_.Rebase();
  return true;
}

bool BatchStream::Finish(std::string& out) {
  if (!refused_) {
    split_.Finish(buf_.data(), size_,
                  [&](const addrnorm::SplitLine& line) { return OnLine(line, out); });
  }
  return !refused_;
}

}  // namespace addrd
