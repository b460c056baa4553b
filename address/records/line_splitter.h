// The line handling every batch door shares: a byte stream cut into lines at
// LF, CR LF and a lone CR (line_ends.h), lines numbered from 1 (blank lines
// counted, then skipped), a byte-order mark before the first line dropped,
// and a line over the byte limit cut there (the rest of its bytes dropped up
// to its line end; a CR never counts against the limit).
//
// The splitter works in the caller's buffer, which holds the stream's bytes
// from the start of the unfinished line on: the caller appends what it reads
// and calls Scan, which reports each complete line by its offset in that
// buffer.  Before it reuses the buffer the caller keeps the bytes from
// line_begin() on, moved to the buffer's start, and calls Rebase().  For a
// door that has the whole text at once, SplitLines does all of it.
//
//   addrnorm::LineSplitter split(max_line_bytes);
//   ... append what was read to buf, at [from, size) ...
//   split.Scan(buf.data(), size, from, [&](const addrnorm::SplitLine& l) {
//     handle(std::string_view(buf.data() + l.begin, l.length), l.number, l.too_long);
//     return true;  // false stops the scan
//   });
//   ... at the end of the input:
//   split.Finish(buf.data(), size, same_handler);
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "line_ends.h"

namespace addrnorm {

struct SplitLine {
  std::size_t begin;   // offset in the caller's buffer
  std::size_t length;  // without the line end; at most the limit
  std::size_t number;  // 1-based, blank lines counted
  bool too_long;       // the line was longer than the limit and is cut there
};

// The reason an error record gives for a line over the byte limit.
inline std::string LineTooLongReason(std::size_t max_line_bytes) {
  return "line longer than " + std::to_string(max_line_bytes) + " bytes";
}

// Only spaces, CRs, form feeds and vertical tabs (a tab is a TSV separator).
inline bool IsBlankLine(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

// Whether the first line with content looks like UTF-16 rather than UTF-8:
// a byte-order mark of UTF-16, or NUL bytes between the first characters.
// Such input is refused as a whole, not read line by line as malformed.
inline bool LooksLikeUtf16(std::string_view line) {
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

class LineSplitter {
 public:
  explicit LineSplitter(std::size_t max_line_bytes) : max_(max_line_bytes) {}

  // Finds the line ends among the bytes [from, size) of `buf` that are new
  // since the last call and reports the complete lines.  The bytes of a line
  // over the limit that follow its first max_line_bytes are dropped from the
  // buffer (`size` shrinks).  False when `on_line` stopped the scan.
  template <class OnLine>
  bool Scan(char* buf, std::size_t& size, std::size_t from, OnLine&& on_line) {
    std::size_t end = size;
    std::size_t p = from;
    // Past a line end at `k`: a carriage return takes a line feed after it
    // along, also one that the next read brings.
    auto past_line_end = [&](std::size_t k) {
      std::size_t next = k + 1;
      if (buf[k] == '\r') {
        if (next == end) {
          after_cr_ = true;
        } else if (buf[next] == '\n') {
          ++next;
        }
      }
      return next;
    };
    if (after_cr_ && p < end) {
      after_cr_ = false;
      if (buf[p] == '\n' && line_begin_ == p) line_begin_ = ++p;
    }
    bool going = true;
    if (skipping_) {
      // The line is over the limit: its bytes up to the line end are dropped.
      const char* e = FindLineEnd(buf + p, buf + end);
      if (e == buf + end) {
        size = p;
        return true;
      }
      const std::size_t k = static_cast<std::size_t>(e - buf);
      std::memmove(buf + p, buf + k, end - k);
      end -= k - p;
      size = end;
      skipping_ = false;
      going = End(buf, line_begin_, p - line_begin_, true, on_line);
      line_begin_ = p = past_line_end(p);
    }
    while (going) {
      const char* e = FindLineEnd(buf + p, buf + end);
      if (e == buf + end) break;
      const std::size_t k = static_cast<std::size_t>(e - buf);
      const std::size_t length = k - line_begin_;
      going = End(buf, line_begin_, length < max_ ? length : max_, length > max_, on_line);
      line_begin_ = p = past_line_end(k);
    }
    if (end - line_begin_ > max_) {
      skipping_ = true;
      size = line_begin_ + max_;
    }
    return going;
  }

  // At the end of the input: the last line, which has no line end.
  template <class OnLine>
  bool Finish(char* buf, std::size_t size, OnLine&& on_line) {
    if (size <= line_begin_ && !skipping_) return true;
    const bool too_long = skipping_;
    skipping_ = false;
    const std::size_t begin = line_begin_;
    line_begin_ = size;
    return End(buf, begin, size - begin, too_long, on_line);
  }

  // Where the unfinished line starts in the buffer.
  std::size_t line_begin() const { return line_begin_; }
  // The caller has moved the unfinished line to the start of its buffer.
  void Rebase() { line_begin_ = 0; }
  // Lines ended so far (blank ones included), and the blank ones.
  std::size_t lines() const { return number_; }
  std::size_t blank_lines() const { return blank_; }

 private:
  template <class OnLine>
  bool End(char* buf, std::size_t begin, std::size_t length, bool too_long, OnLine& on_line) {
    ++number_;
    if (number_ == 1 && length >= 3 && std::memcmp(buf + begin, "\xEF\xBB\xBF", 3) == 0) {
      begin += 3;
      length -= 3;
    }
    if (!too_long && IsBlankLine({buf + begin, length})) {
      ++blank_;
      return true;
    }
    return on_line(SplitLine{begin, length, number_, too_long});
  }

  const std::size_t max_;
  std::size_t line_begin_ = 0;
  std::size_t number_ = 0, blank_ = 0;
  bool skipping_ = false;  // the unfinished line is over the limit
  bool after_cr_ = false;  // the last byte scanned ended a line with a CR
};

// For a door that gets its input as pieces it does not own (a socket's reads):
// the splitter over a buffer of its own, which keeps only the unfinished line
// between pieces.  `on_line` gets the line's text and its SplitLine.
class LineFeeder {
 public:
  explicit LineFeeder(std::size_t max_line_bytes) : split_(max_line_bytes) {}

  // The lines that `bytes` completes.  False when `on_line` stopped the scan.
  template <class OnLine>
  bool Feed(std::string_view bytes, OnLine&& on_line) {
    const std::size_t from = size_;
    if (buf_.size() < size_ + bytes.size()) buf_.resize(size_ + bytes.size());
    if (!bytes.empty()) std::memcpy(buf_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
    const bool going = split_.Scan(buf_.data(), size_, from, Report(on_line));
    const std::size_t begin = split_.line_begin();
    std::memmove(buf_.data(), buf_.data() + begin, size_ - begin);
    size_ -= begin;
    split_.Rebase();
    return going;
  }

  // The end of the input: a last line without a line end counts.
  template <class OnLine>
  bool Finish(OnLine&& on_line) {
    return split_.Finish(buf_.data(), size_, Report(on_line));
  }

  const LineSplitter& splitter() const { return split_; }

 private:
  template <class OnLine>
  auto Report(OnLine& on_line) {
    return [this, &on_line](const SplitLine& l) {
      return on_line(std::string_view(buf_.data() + l.begin, l.length), l);
    };
  }

  LineSplitter split_;
  std::string buf_;  // the unfinished line at its start, then the last piece
  std::size_t size_ = 0;
};

// All lines of a text held whole (a request body, a file read at once); the
// text is copied once, so that an over-long line can be cut in the copy.
template <class OnLine>
bool SplitLines(std::string_view text, std::size_t max_line_bytes, OnLine&& on_line) {
  std::string copy(text);
  std::size_t size = copy.size();
  LineSplitter split(max_line_bytes);
  auto report = [&](const SplitLine& l) {
    return on_line(std::string_view(copy.data() + l.begin, l.length), l.number, l.too_long);
  };
  return split.Scan(copy.data(), size, 0, report) && split.Finish(copy.data(), size, report);
}

}  // namespace addrnorm
