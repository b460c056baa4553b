#include "batch_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "exit_status.h"
#include "jsonl_records.h"
#include "messages.h"
#include "output_file.h"
#include "tsv_records.h"
#include "utf_text.h"

namespace addrnorm {
namespace {

// A batch closes at this many lines per worker thread or this many bytes of
// input, whichever comes first; two batches are in memory at a time.
constexpr size_t kLinesPerThreadBatch = 8192;
constexpr size_t kBatchBytes = size_t{4} << 20;
// How long a pause in the input may last before the pending results are
// written anyway (a co-process or a person waits for them).
constexpr int kIdleFlushMs = 50;

class LineReader {
 public:
  enum Status { kLine, kEnd, kError };

  // `wait_first`: input that can pause (pipe, terminal, socket); before a
  // read that would block, `idle` is called once the pause is long enough,
  // and the input counts as ended when it returns false.
  LineReader(int fd, size_t max_line_bytes, bool wait_first)
      : fd_(fd), max_(max_line_bytes), wait_first_(wait_first), buffer_(size_t{256} << 10) {}

  // The next line without its line feed; a last line without one counts.  A
  // line longer than the limit comes back cut to it, with `too_long` set.
  Status Next(std::string& line, bool& too_long, const std::function<bool()>& idle) {
    line.clear();
    too_long = false;
    bool any = false;
    for (;;) {
      if (begin_ < end_) {
        any = true;
        const char* start = buffer_.data() + begin_;
        const char* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const size_t n = nl != nullptr ? static_cast<size_t>(nl - start) : end_ - begin_;
        Keep(line, start, n, too_long);
        consumed_ += n;
        begin_ += n;
        if (nl != nullptr) {
          ++begin_;
          ++consumed_;
          return kLine;
        }
      }
      begin_ = end_ = 0;
      if (eof_) return any ? kLine : kEnd;
      if (!Fill(idle)) return kError;
    }
  }

  int error() const { return error_; }
  long long consumed() const { return consumed_; }

 private:
  void Keep(std::string& line, const char* p, size_t n, bool& too_long) {
    const size_t room = max_ - std::min(max_, line.size());
    if (n > room) {
      too_long = true;
      n = room;
    }
    line.append(p, n);
  }

  bool Fill(const std::function<bool()>& idle) {
    if (wait_first_) {
      pollfd p{fd_, POLLIN, 0};
      int r;
      while ((r = poll(&p, 1, kIdleFlushMs)) < 0 && errno == EINTR) {
      }
      if (r == 0 && !idle()) {
        eof_ = true;
        return true;
      }
    }
    for (;;) {
      const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      if (n == 0) eof_ = true;
      end_ = static_cast<size_t>(n);
      return true;
    }
  }

  int fd_;
  size_t max_;
  bool wait_first_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  int error_ = 0;
  long long consumed_ = 0;
};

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

// ---- Work ------------------------------------------------------------------------

struct Line {
  size_t number;
  std::string text;
  bool too_long = false;
};

struct Outcome {
  std::string output;  // the result or the error record; empty when skipped
  std::string error;   // why the line is malformed
  std::u16string unknown_country;
};

void AppendResult(const Result& r, std::string_view extra, Format format, std::string& out) {
  format == Format::kTsv ? AppendTsv(r, extra, out) : AppendJsonLine(r, extra, out);
}

Outcome ProcessLine(const Line& line, const Settings& s, simdjson::dom::parser& parser) {
  Outcome o;
  Record record;
  bool ok = false;
  if (line.too_long) {
    o.error = "line longer than " + std::to_string(s.max_line_bytes) + " bytes";
  } else if (s.format == Format::kTsv) {
    ok = ParseTsv(line.text, record, o.error);
  } else {
    ok = ParseJsonLine(parser, line.text, record, o.error);
  }
  if (!ok) {
    if (s.on_error == OnError::kRecord) {
      s.format == Format::kTsv ? AppendTsvError(line.number, o.error, o.output)
                               : AppendJsonError(line.number, o.error, o.output);
    }
    return o;
  }
  const Result r = Normalize(record.address, s.options);
  if (r.unknown_country) o.unknown_country = r.country;
  AppendResult(r, record.extra, s.format, o.output);
  return o;
}

// Runs the lines of one batch on `threads` threads; outcomes keep input order.
void RunLines(const std::vector<Line>& lines, std::vector<Outcome>& outcomes, const Settings& s,
              unsigned threads) {
  outcomes.assign(lines.size(), Outcome{});
  const size_t per = (lines.size() + threads - 1) / threads;
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const size_t begin = t * per;
    const size_t end = std::min(lines.size(), begin + per);
    if (begin >= end) break;
    workers.emplace_back([&, begin, end] {
      simdjson::dom::parser parser;
      for (size_t i = begin; i < end; ++i) outcomes[i] = ProcessLine(lines[i], s, parser);
    });
  }
}

}  // namespace

int RunBatch(const Arguments& args) {
  Settings settings = args.settings;
  // The input first: the output must not be its own input.
  int in_fd = STDIN_FILENO;
  const std::string in_name = args.input_path == "-" ? "standard input" : args.input_path;
  struct stat in_st {};
  {
    if (args.input_path != "-") {
      in_fd = open(args.input_path.c_str(), O_RDONLY | O_CLOEXEC);
      if (in_fd < 0) {
        Say(args.input_path + ": " + Reason(errno));
        return kExitIo;
      }
    } else if (StandardDescriptorWasClosed(STDIN_FILENO)) {
      Say("reading standard input: " + Reason(EBADF));
      return kExitIo;
    }
    if (fstat(in_fd, &in_st) != 0) {
      Say(in_name + ": " + Reason(errno));
      return kExitIo;
    }
    if (S_ISDIR(in_st.st_mode)) {
      Say("reading " + in_name + ": " + Reason(EISDIR));
      return kExitIo;
    }
    // The same file, or the same pipe (-o /dev/stdin): the results would be
    // read back as input.  A terminal may serve as both.
    auto is_input = [&](const struct stat& st) {
      return !S_ISCHR(in_st.st_mode) && SameFile(st, in_st);
    };
    struct stat st {};
    for (const std::string* path : {&args.output_path, &args.errors_path}) {
      if (path->empty()) continue;
      const bool to_stdout = *path == "-";
      if ((to_stdout ? fstat(STDOUT_FILENO, &st) : stat(path->c_str(), &st)) == 0 && is_input(st)) {
        Say((to_stdout ? std::string("standard output") : *path) + " is the input file " + in_name +
            "; write the results to another file");
        return kExitUsage;
      }
    }
  }

  Output out;
  std::string error;
  if (!(args.output_path == "-" ? out.OpenStdout(error) : out.OpenFile(args.output_path, error))) {
    Say(error);
    return kExitIo;
  }

  CountryNotes countries(args.quiet);

  Output errors_out;
  if (!args.errors_path.empty() &&
      !errors_out.OpenFile(args.errors_path, error, /*in_place=*/true)) {
    Say(error);
    out.Discard();
    return kExitIo;
  }

  // The bar is drawn only where a person watches it and the results do not
  // share its terminal.
  struct stat err_st {
  }, out_st{};
  const bool same_terminal = isatty(STDOUT_FILENO) && fstat(STDOUT_FILENO, &out_st) == 0 &&
                             fstat(STDERR_FILENO, &err_st) == 0 && out_st.st_rdev == err_st.st_rdev;
  Progress progress(!args.quiet && !args.no_progress && isatty(STDERR_FILENO) && !same_terminal,
                    S_ISREG(in_st.st_mode) ? static_cast<long long>(in_st.st_size) : -1);

  std::optional<Format> format = args.format;
  LineReader reader(in_fd, settings.max_line_bytes, !S_ISREG(in_st.st_mode));
  const size_t lines_per_batch = kLinesPerThreadBatch * std::min(args.threads, 16u);

  std::vector<Line> batch;
  size_t batch_bytes = 0;
  size_t number = 0, results = 0, records = 0, malformed = 0, blank = 0;
  bool seen_content = false, stopped = false, failed = false;

  auto report = [&](const Line& line, const std::string& why) {
    if (!args.quiet) Say("line " + std::to_string(line.number) + ": " + why);
    if (args.errors_path.empty() || errors_out.failed()) return;
    std::string j = "{\"line\":" + std::to_string(line.number) + ",\"error\":";
    AppendJsonText(why, j);
    j += ",\"input\":";
    AppendJsonText(line.text, j);
    j += "}\n";
    errors_out.Write(j);
  };

  // One batch is processed (and its results written, in order) while the
  // next one is read, so reading overlaps the work of the other args.threads.
  struct Pending {
    std::vector<Line> lines;
    std::vector<Outcome> outcomes;
    std::future<void> done;
  };
  std::optional<Pending> pending;
  auto finish_pending = [&] {
    if (!pending) return;
    pending->done.get();
    std::string output;
    for (size_t i = 0; i < pending->lines.size() && !stopped; ++i) {
      const Outcome& o = pending->outcomes[i];
      if (!o.error.empty()) {
        ++malformed;
        report(pending->lines[i], o.error);
        if (settings.on_error == OnError::kFail ||
            (args.max_errors && malformed > *args.max_errors)) {
          stopped = true;
          break;
        }
        if (!o.output.empty()) ++records;
      } else {
        ++results;
        countries.Seen(o.unknown_country, pending->lines[i].number);
      }
      output += o.output;
    }
    if (!failed && !out.Write(output)) failed = true;
    if (errors_out.failed()) failed = true;
    pending.reset();
    progress.Update(number, reader.consumed());
  };
  auto flush_batch = [&] {
    finish_pending();
    if (batch.empty() || stopped || failed) return;
    pending.emplace();
    pending->lines = std::move(batch);
    batch.clear();
    batch_bytes = 0;
    Pending& p = *pending;
    p.done = std::async(std::launch::async, [&p, &settings, threads = args.threads] {
      RunLines(p.lines, p.outcomes, settings, threads);
    });
  };
  // The input paused: what has been read is worth writing now.  A run that
  // can no longer write stops here rather than wait for more input.
  auto idle = [&] {
    if (!batch.empty() || pending) {
      flush_batch();
      finish_pending();
    }
    return !stopped && !failed;
  };

  std::string text;
  bool too_long = false;
  bool read_failed = false;
  while (!stopped && !failed) {
    const LineReader::Status status = reader.Next(text, too_long, idle);
    if (status == LineReader::kEnd) break;
    if (status == LineReader::kError) {
      read_failed = true;
      break;
    }
    ++number;
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a byte-order mark
    if (!too_long && IsBlank(text)) {
      ++blank;
      continue;
    }
    if (!seen_content) {
      seen_content = true;
      if (LooksLikeUtf16(text)) {
        Say(in_name +
            " looks like UTF-16 (a byte-order mark or NUL bytes between the characters);\n"
            "convert it to UTF-8 first, for example: iconv -f UTF-16 -t UTF-8");
        out.Discard();
        errors_out.Discard();
        return kExitIo;
      }
      if (!format) {
        const size_t p = text.find_first_not_of(" \t");
        format = (p != std::string::npos && text[p] == '{') ? Format::kJsonLines : Format::kTsv;
      }
      settings.format = *format;
      std::string extra_names;
      if (*format == Format::kTsv && !too_long && IsTsvHeader(text, &extra_names)) {
        if (!out.Write(std::string(kTsvResultHeader) + extra_names + "\n")) {
          failed = true;
        }
        continue;
      }
    }
    batch_bytes += text.size();
    batch.push_back({number, std::move(text), too_long});
    text = std::string();
    if (batch.size() >= lines_per_batch || batch_bytes >= kBatchBytes) flush_batch();
  }
  if (!failed && !stopped) flush_batch();
  finish_pending();
  progress.Clear();

  int status = kExitOk;
  if (read_failed) {
    Say("reading " + in_name + ": " + Reason(reader.error()));
    status = kExitIo;
  } else if (out.failed()) {
    Say(out.ErrorText());
    status = kExitIo;
  } else if (errors_out.failed()) {
    Say(errors_out.ErrorText());
    status = kExitIo;
  } else if (stopped) {
    Say(settings.on_error == OnError::kFail
            ? "stopped at the first malformed line (--on-error fail)"
            : "stopped after more than " + std::to_string(*args.max_errors) +
                  " malformed lines (--max-errors)");
    status = kExitStopped;
  }
  if (status == kExitOk || status == kExitStopped) {
    if (!args.errors_path.empty() && !errors_out.Commit()) {
      Say(errors_out.ErrorText());
      status = kExitIo;
    }
  } else {
    errors_out.Discard();
  }
  if (status == kExitOk) {
    if (!out.Commit()) {
      Say(out.ErrorText());
      status = kExitIo;
    }
  } else {
    out.Discard();
  }
  if (status == kExitOk && malformed > 0) status = kExitMalformed;

  if (!args.quiet) {
    std::string summary = std::to_string(number) + (number == 1 ? " line" : " lines") + " read, " +
                          std::to_string(results) + " results written";
    if (malformed > 0) {
      summary += ", " + std::to_string(malformed) + " malformed (" + std::to_string(records) +
                 " error records written)";
    }
    if (blank > 0) summary += ", " + std::to_string(blank) + " blank";
    if (status >= kExitUsage) {
      summary += args.output_path == "-" ? "; the results are incomplete"
                                         : "; " + args.output_path + " was not changed";
    }
    Say(summary);
  }
  return status;
}

}  // namespace addrnorm
