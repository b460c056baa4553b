#include "batch_stream.h"

#include <cstring>

#include "jsonl_records.h"

namespace addrd {
namespace {

// What addrnorm counts as a blank line (a tab is content: it makes a TSV
// line of empty fields).
bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \r\f\v") == std::string_view::npos;
}

// A byte-order mark of UTF-16, or NUL bytes between the first characters.
bool LooksLikeUtf16(std::string_view line) {
  if (line.starts_with("\xFF\xFE") || line.starts_with("\xFE\xFF")) return true;
  if (line.size() < 2) return false;
  bool low_first = line[0] != 0 && line[1] == 0;
  bool high_first = line[0] == 0 && line[1] != 0;
  if (line.size() >= 4) {
    low_first = low_first && line[2] != 0 && line[3] == 0;
    high_first = high_first && line[2] == 0 && line[3] != 0;
  }
  return low_first || high_first;
}

}  // namespace

BatchStream::BatchStream(const addrnorm::Options& options, size_t max_line_bytes)
    : options_(options),
      max_line_bytes_(max_line_bytes),
      too_long_("line longer than " + std::to_string(max_line_bytes) + " bytes") {}

void BatchStream::EndLine(std::string_view text, bool too_long, std::string& out) {
  ++number_;
  if (number_ == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (!too_long && IsBlank(text)) return;
  if (!seen_content_) {
    seen_content_ = true;
    if (LooksLikeUtf16(text)) {
      refused_ = true;
      return;
    }
  }
  bool ok = false;
  error_.clear();
  if (too_long) {
    error_ = too_long_;
  } else {
    ok = addrnorm::ParseJsonLine(parser_, text, record_, error_);
  }
  if (!ok) {
    ++malformed_;
    addrnorm::AppendJsonError(number_, error_, out);
    return;
  }
  ++addresses_;
  addrnorm::Normalize(record_.address, options_, result_);
  addrnorm::AppendJsonLine(result_, record_.extra, out);
}

bool BatchStream::Feed(std::string_view bytes, std::string& out) {
  while (!refused_ && !bytes.empty()) {
    const void* nl = std::memchr(bytes.data(), '\n', bytes.size());
    const size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - bytes.data())
                          : bytes.size();
    const std::string_view piece = bytes.substr(0, end);
    if (!skipping_) {
      if (pending_.size() + piece.size() > max_line_bytes_) {
        skipping_ = true;
        // The head is all that matters of a line over the limit (a first
        // line may show UTF-16).
        pending_.append(piece.substr(0, 4));
        skipped_head_.assign(pending_, 0, 4);
        pending_.clear();
        pending_.shrink_to_fit();
      } else if (nl && pending_.empty()) {
        // The whole line is in this block: read in place.
        EndLine(piece, false, out);
      } else {
        pending_.append(piece);
        if (nl) {
          EndLine(pending_, false, out);
          pending_.clear();
        }
      }
    }
    if (nl && skipping_) {
      skipping_ = false;
      EndLine(skipped_head_, true, out);
    }
    if (!nl) break;
    bytes.remove_prefix(end + 1);
  }
  return !refused_;
}

bool BatchStream::Finish(std::string& out) {
  if (!refused_ && (skipping_ || !pending_.empty())) {
    EndLine(skipping_ ? std::string_view(skipped_head_) : std::string_view(pending_), skipping_, out);
    pending_.clear();
    skipping_ = false;
  }
  return !refused_;
}

}  // namespace addrd
