#include "batch_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chunk.h"
#include "chunk_workers.h"
#include "exit_status.h"
#include "jsonl_records.h"
#include "line_splitter.h"
#include "messages.h"
#include "output_file.h"
#include "tsv_records.h"
#include "utf_text.h"

namespace addrnorm {
namespace {

// A chunk is handed to the workers once this much input is in it: enough
// lines to make the hand-over cheap, few enough that the threads share the
// work of a small file and memory stays bounded.
constexpr size_t kChunkBytes = size_t{256} << 10;
// A read asks for at least this much room.
constexpr size_t kMinReadBytes = size_t{16} << 10;
// How long a pause in the input may last before the pending results are
// written anyway (a co-process or a person waits for them).
constexpr int kIdleFlushMs = 50;

struct Input {
  int fd = STDIN_FILENO;
  std::string name;
  struct stat st {};
  // The bytes a regular file holds from where reading starts; -1 for others.
  long long size = -1;
};

// Opens the input and checks that no output is the input itself; an exit
// status when the run cannot start.
std::optional<int> OpenInput(const Arguments& args, Input& in) {
  in.name = args.input_path == "-" ? "standard input" : args.input_path;
  if (args.input_path != "-") {
    in.fd = open(args.input_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0) {
      Say(args.input_path + ": " + Reason(errno));
      return kExitIo;
    }
  } else if (StandardDescriptorWasClosed(STDIN_FILENO)) {
    Say("reading standard input: " + Reason(EBADF));
    return kExitIo;
  }
  if (fstat(in.fd, &in.st) != 0) {
    Say(in.name + ": " + Reason(errno));
    return kExitIo;
  }
  if (S_ISDIR(in.st.st_mode)) {
    Say("reading " + in.name + ": " + Reason(EISDIR));
    return kExitIo;
  }
  if (S_ISREG(in.st.st_mode)) {
    // Standard input may be a file that a caller has already read from.
    const off_t at = lseek(in.fd, 0, SEEK_CUR);
    if (at >= 0 && at <= in.st.st_size) in.size = in.st.st_size - at;
  }
  // The same file, or the same pipe (-o /dev/stdin): the results would be
  // read back as input.  A terminal may serve as both.
  auto is_input = [&](const struct stat& st) {
    return !S_ISCHR(in.st.st_mode) && SameFile(st, in.st);
  };
  // The problems and the results must go to two places: written to one, each
  // would overwrite or interleave with the other.
  if (!args.errors_path.empty()) {
    const std::string results = args.output_path.empty() ? "-" : args.output_path;
    struct stat a {}, b {};
    const bool same =
        args.errors_path == results ||
        ((args.errors_path == "-" ? fstat(STDOUT_FILENO, &a) : stat(args.errors_path.c_str(), &a)) ==
             0 &&
         (results == "-" ? fstat(STDOUT_FILENO, &b) : stat(results.c_str(), &b)) == 0 &&
         !S_ISCHR(a.st_mode) && SameFile(a, b));
    if (same) {
      Say("--errors " + args.errors_path + " is where the results go; write the problems to another file");
      return kExitUsage;
    }
  }
  struct stat st {};
  for (const std::string* path : {&args.output_path, &args.errors_path}) {
    if (path->empty()) continue;
    const bool to_stdout = *path == "-";
    if ((to_stdout ? fstat(STDOUT_FILENO, &st) : stat(path->c_str(), &st)) == 0 && is_input(st)) {
      Say((to_stdout ? std::string("standard output") : *path) + " is the input file " + in.name +
          "; write the results to another file");
      return kExitUsage;
    }
  }

  return std::nullopt;
}

// The run over a file or standard input.  This thread reads blocks of input
// into chunks, cut at line ends, hands each to the workers and writes the
// results in input order as each chunk is finished, keeping the counts and
// the reports; the workers only turn lines into output.
class BatchRun {
 public:
  BatchRun(const Arguments& args, const Input& in, Output& out, Output& errors_out)
      : args_(args),
        settings_(args.settings),
        in_(in),
        out_(out),
        errors_out_(errors_out),
        countries_(args.quiet),
        progress_(ShowProgress(args),
                  S_ISREG(in.st.st_mode) ? static_cast<long long>(in.st.st_size) : -1),
        format_(args.format),
        wait_first_(!S_ISREG(in.st.st_mode)),
        chunk_limit_(2 * std::min(args.threads, 16u) + 2),
        in_flight_(chunk_limit_),
        split_(args.settings.max_line_bytes) {}

  // Returns the exit status.
  int Run();

 private:
  static bool ShowProgress(const Arguments& args) {
    // The bar is drawn only where a person watches it and the results do not
    // share its terminal.
    struct stat err_st {
    }, out_st{};
    const bool same_terminal = isatty(STDOUT_FILENO) && fstat(STDOUT_FILENO, &out_st) == 0 &&
                               fstat(STDERR_FILENO, &err_st) == 0 &&
                               out_st.st_rdev == err_st.st_rdev;
    return !args.quiet && !args.no_progress && isatty(STDERR_FILENO) && !same_terminal;
  }

  bool Going() const { return !stopped_ && !failed_ && !refused_; }

  // Reading.
  bool ReadAll();
  bool Fill();
  void Scan(size_t from);
  bool OnLine(const SplitLine& line);
  bool OnFirstOrHeaderedLine(const SplitLine& line);
  bool Idle();

  // Chunks.
  Chunk* FreeChunk();
  void Dispatch();
  void WriteFinished(bool wait);
  void Write(Chunk& chunk);
  void Report(const Chunk& chunk, const LineRef& line, std::string_view why);
  void ReportDroppedKeys(unsigned keys, size_t line_number);
  bool IsRepeatedHeader(std::string_view line) const;

  const Arguments& args_;
  Settings settings_;
  const Input& in_;
  Output& out_;
  Output& errors_out_;
  CountryNotes countries_;
  Progress progress_;
  std::optional<Format> format_;
  const bool wait_first_;

  // Every chunk, the ones waiting to be filled again, and the ones handed to
  // the workers in input order (a ring).
  const size_t chunk_limit_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<Chunk*> free_;
  std::vector<Chunk*> in_flight_;
  size_t flight_head_ = 0, flight_count_ = 0;
  std::unique_ptr<ChunkWorkers> workers_;  // started with the first chunk

  // The chunk being filled, and the lines found in it (the splitter knows
  // where the unfinished line starts and counts the lines and blank lines).
  Chunk* current_ = nullptr;
  LineSplitter split_;
  bool eof_ = false;
  int read_error_ = 0;
  bool shrank_ = false;
  long long consumed_ = 0;

  size_t results_ = 0, records_ = 0, malformed_ = 0;
  // TSV: the header line as read, later copies of it skipped (concatenated
  // files), lines whose composed line was cut, result keys reported.
  std::string header_;
  size_t headers_skipped_ = 0, cut_ = 0;
  unsigned reported_keys_ = 0;
  bool seen_content_ = false, stopped_ = false, failed_ = false, refused_ = false;
};

Chunk* BatchRun::FreeChunk() {
  if (free_.empty()) {
    if (chunks_.size() < chunk_limit_) {
      chunks_.push_back(std::make_unique<Chunk>());
      chunks_.back()->text.resize(kChunkBytes + kMinReadBytes);
      free_.reserve(chunk_limit_);
      return chunks_.back().get();
    }
    // Every chunk is in flight: the oldest is written first.
    WriteFinished(/*wait=*/true);
  }
  Chunk* c = free_.back();
  free_.pop_back();
  c->Reset();
  return c;
}

// Hands the complete lines of the current chunk to the workers and carries
// its unfinished line over to a fresh chunk.
void BatchRun::Dispatch() {
  Chunk* full = current_;
  Chunk* next = FreeChunk();
  const size_t tail = full->text_size - split_.line_begin();
  if (next->text.size() < tail + kMinReadBytes) next->text.resize(tail + kChunkBytes);
  std::memcpy(next->text.data(), full->text.data() + split_.line_begin(), tail);
  next->text_size = tail;
  split_.Rebase();
  current_ = next;
  if (full->lines.empty() || !Going()) {
    free_.push_back(full);
    return;
  }
  if (!workers_) {
    // More threads than chunks that can be in flight would never have work.
    const unsigned threads = std::min<unsigned>(args_.threads, chunk_limit_ - 1);
    workers_ = std::make_unique<ChunkWorkers>(threads, chunk_limit_, settings_);
  }
  in_flight_[(flight_head_ + flight_count_) % in_flight_.size()] = full;
  ++flight_count_;
  workers_->Submit(full);
  WriteFinished(/*wait=*/false);
}

// Writes the finished chunks at the head of the line, in order; with `wait`,
// at least the oldest one, waiting for it.
void BatchRun::WriteFinished(bool wait) {
  while (flight_count_ > 0) {
    Chunk* c = in_flight_[flight_head_];
    if (wait) {
      workers_->WaitDone(c);
      wait = false;
    } else if (!workers_->IsDone(c)) {
      return;
    }
    flight_head_ = (flight_head_ + 1) % in_flight_.size();
    --flight_count_;
    if (Going()) Write(*c);
    free_.push_back(c);
  }
}

void BatchRun::Report(const Chunk& chunk, const LineRef& line, std::string_view why) {
  if (!args_.quiet) Say("line " + std::to_string(line.number) + ": " + std::string(why));
  if (args_.errors_path.empty() || errors_out_.failed()) return;
  std::string j = "{\"line\":" + std::to_string(line.number) + ",\"error\":";
  AppendJsonText(why, j);
  // The bytes as read, invalid UTF-8 included, so that the line can be
  // mended and run again; of a line over the limit, the part that was kept.
  j += ",\"input\":";
  AppendJsonBytes(chunk.Line(line), j);
  if (line.too_long) j += ",\"input_truncated\":true";
  j += "}\n";
  errors_out_.Write(j);
}

// The results of one chunk, with the reports of its lines in their order.
void BatchRun::Write(Chunk& chunk) {
  size_t end = chunk.out.size();
  size_t lines = chunk.lines.size();
  size_t malformed_here = 0;
  for (const Note& note : chunk.notes) {
    const LineRef& line = chunk.lines[note.line];
    if (note.kind == Note::kUnknownCountry) {
      countries_.Seen(chunk.Code(note), line.number);
      continue;
    }
    if (note.kind == Note::kCut) {
      if (cut_++ == 0 && !args_.quiet) {
        Say("line " + std::to_string(line.number) +
            ": the composed line is longer than 1023 UTF-16 units and was cut there"
            " (reported once; the summary counts such lines)");
      }
      continue;
    }
    if (note.kind == Note::kDroppedKeys) {
      ReportDroppedKeys(static_cast<unsigned>(note.text_begin), line.number);
      continue;
    }
    ++malformed_;
    Report(chunk, line, chunk.Reason(note));
    if (settings_.on_error == OnError::kFail ||
        (args_.max_errors && malformed_ > *args_.max_errors)) {
      stopped_ = true;
      end = note.out_begin;
      lines = note.line;
      break;
    }
    ++malformed_here;
    if (settings_.on_error == OnError::kRecord) ++records_;
  }
  results_ += lines - malformed_here;
  if (!failed_ && !out_.Write(std::string_view(chunk.out).substr(0, end))) failed_ = true;
  if (errors_out_.failed()) failed_ = true;
  progress_.Update(split_.lines(), consumed_);
}

void BatchRun::ReportDroppedKeys(unsigned keys, size_t line_number) {
  keys &= ~reported_keys_;
  reported_keys_ |= keys;
  if (args_.quiet) return;
  for (size_t i = 0; i < kResultKeys.size(); ++i) {
    if ((keys & (1u << i)) == 0) continue;
    Say("line " + std::to_string(line_number) + ": member \"" + std::string(kResultKeys[i]) +
        "\" is named like a result key and is left out of the output (reported once)");
  }
}

// A line equal to the header (a second file's, perhaps after its byte-order
// mark): only lines of the header's length are compared.
bool BatchRun::IsRepeatedHeader(std::string_view line) const {
  if (line.size() == header_.size() + 3 && line.starts_with("\xEF\xBB\xBF")) {
    line.remove_prefix(3);
  }
  return line.size() == header_.size() && line == header_;
}

// The input paused: what has been read is worth writing now.  A run that can
// no longer write stops here rather than wait for more input.
bool BatchRun::Idle() {
  if (!current_->lines.empty()) Dispatch();
  while (flight_count_ > 0) WriteFinished(/*wait=*/true);
  return Going();
}

// A line the splitter found (not blank, its byte-order mark dropped);
// false when the run stops.  Most lines only join the chunk.
inline bool BatchRun::OnLine(const SplitLine& line) {
  // A later line can only be a repeated header if it has the header's
  // length (or that and a byte-order mark's).
  const bool header_length = !header_.empty() && (line.length == header_.size() ||
                                                  line.length == header_.size() + 3);
  if (seen_content_ && !header_length) [[likely]] {
    current_->lines.push_back({line.begin, line.length, line.number, line.too_long});
    return true;  // nothing here stops the run
  }
  return OnFirstOrHeaderedLine(line);
}

bool BatchRun::OnFirstOrHeaderedLine(const SplitLine& line) {
  const std::string_view text(current_->text.data() + line.begin, line.length);
  const bool too_long = line.too_long;
  if (!seen_content_) {
    seen_content_ = true;
    if (LooksLikeUtf16(text)) {
      refused_ = true;
      return false;
    }
    if (!format_) {
      const size_t p = text.find_first_not_of(" \t");
      format_ = (p != std::string::npos && text[p] == '{') ? Format::kJsonLines : Format::kTsv;
    }
    settings_.format = *format_;
    std::string extra_names;
    // Nothing has been handed to the workers yet: the header goes first, and
    // the columns it names are what every line is read by.
    if (*format_ == Format::kTsv && !too_long) {
      switch (ReadTsvHeader(text, settings_.tsv_layout, extra_names, settings_.header_error)) {
        case TsvHeader::kHeader:
          header_.assign(text);
          if (!out_.Write(std::string(kTsvResultHeader) + extra_names + "\n")) failed_ = true;
          return Going();
        case TsvHeader::kFaulty:
          current_->lines.push_back({line.begin, line.length, line.number, false, true});
          return Going();
        case TsvHeader::kNone:
          break;
      }
    }
  } else if (!header_.empty() && !too_long && IsRepeatedHeader(text)) {
    ++headers_skipped_;
    return Going();
  }
  current_->lines.push_back({line.begin, line.length, line.number, too_long});
  return Going();
}

// Finds the line ends among the bytes read from `from` on.
void BatchRun::Scan(size_t from) {
  split_.Scan(current_->text.data(), current_->text_size, from,
              [this](const SplitLine& line) { return OnLine(line); });
}

// Reads the next block into the current chunk; false on a read error.
bool BatchRun::Fill() {
  Chunk* c = current_;
  if (c->text.size() - c->text_size < kMinReadBytes) {
    if (!c->lines.empty()) {
      Dispatch();
    } else {
      // No complete line yet: what precedes the unfinished one (blank lines,
      // a header) is dropped, and the chunk grows for it if need be.
      const size_t tail = c->text_size - split_.line_begin();
      std::memmove(c->text.data(), c->text.data() + split_.line_begin(), tail);
      c->text_size = tail;
      split_.Rebase();
      if (c->text.size() - tail < kMinReadBytes) c->text.resize(2 * c->text.size());
    }
    return true;
  }
  if (wait_first_) {
    pollfd p{in_.fd, POLLIN, 0};
    int r;
    while ((r = poll(&p, 1, kIdleFlushMs)) < 0 && errno == EINTR) {
    }
    if (r == 0 && !Idle()) {
      eof_ = true;
      return true;
    }
    c = current_;
  }
  const size_t from = c->text_size;
  for (;;) {
    const ssize_t n = read(in_.fd, c->text.data() + from, c->text.size() - from);
    if (n < 0) {
      if (errno == EINTR) continue;
      read_error_ = errno;
      return false;
    }
    if (n == 0) {
      eof_ = true;
      return true;
    }
    c->text_size += static_cast<size_t>(n);
    consumed_ += n;
    Scan(from);
    return true;
  }
}

bool BatchRun::ReadAll() {
  current_ = FreeChunk();
  bool ok = true;
  while (Going() && !eof_) {
    if (!Fill()) {
      ok = false;
      break;
    }
  }
  // A file that ends before the size it had when it was opened was cut while
  // it was read (rewritten, truncated): what was read of it is not the input
  // the caller meant, and its last line may have lost its end.
  if (ok && eof_ && Going() && in_.size >= 0 && consumed_ < in_.size) {
    shrank_ = true;
    ok = false;
  }
  // A last line without a line feed counts.
  if (ok && Going()) {
    split_.Finish(current_->text.data(), current_->text_size,
                  [this](const SplitLine& line) { return OnLine(line); });
  }
  if (Going()) Dispatch();
  while (flight_count_ > 0) WriteFinished(/*wait=*/true);
  return ok;
}

int BatchRun::Run() {
  const bool read_ok = ReadAll();
  workers_.reset();
  progress_.Clear();
  if (refused_) {
    Say(in_.name +
        " looks like UTF-16 (a byte-order mark or NUL bytes between the characters);\n"
        "convert it to UTF-8 first, for example: iconv -f UTF-16 -t UTF-8");
    out_.Discard();
    errors_out_.Discard();
    return kExitIo;
  }

  int status = kExitOk;
  if (shrank_) {
    Say("reading " + in_.name + ": the file shrank while it was read (" + std::to_string(consumed_) +
        " of " + std::to_string(in_.size) + " bytes); its last line may be cut");
    status = kExitIo;
  } else if (!read_ok) {
    Say("reading " + in_.name + ": " + Reason(read_error_));
    status = kExitIo;
  } else if (out_.failed()) {
    Say(out_.ErrorText());
    status = kExitIo;
  } else if (errors_out_.failed()) {
    Say(errors_out_.ErrorText());
    status = kExitIo;
  } else if (stopped_) {
    Say(settings_.on_error == OnError::kFail
            ? "stopped at the first malformed line (--on-error fail)"
            : "stopped after more than " + std::to_string(*args_.max_errors) +
                  " malformed lines (--max-errors)");
    status = kExitStopped;
  }
  if (status == kExitOk || status == kExitStopped) {
    if (!args_.errors_path.empty() && !errors_out_.Commit()) {
      Say(errors_out_.ErrorText());
      status = kExitIo;
    }
  } else {
    errors_out_.Discard();
  }
  if (status == kExitOk) {
    if (!out_.Commit()) {
      Say(out_.ErrorText());
      status = kExitIo;
    }
  } else {
    out_.Discard();
  }
  if (status == kExitOk && malformed_ > 0) status = kExitMalformed;

  if (!args_.quiet) {
    const size_t lines = split_.lines();
    std::string summary = std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                          " read, " + std::to_string(results_) + " results written";
    if (malformed_ > 0) {
      summary += ", " + std::to_string(malformed_) + " malformed (" + std::to_string(records_) +
                 " error records written)";
    }
    if (split_.blank_lines() > 0) {
      summary += ", " + std::to_string(split_.blank_lines()) + " blank";
    }
    if (headers_skipped_ > 0) {
      summary += ", " + std::to_string(headers_skipped_) +
                 (headers_skipped_ == 1 ? " repeated header line" : " repeated header lines") +
                 " skipped";
    }
    if (cut_ > 0) {
      summary += ", " + std::to_string(cut_) + (cut_ == 1 ? " line" : " lines") +
                 " cut to 1023 units";
    }
    if (status >= kExitUsage) {
      summary += out_.LeftPartial()         ? "; " + args_.output_path + " was left partly written"
                 : out_.KeepsOldOnFailure() ? "; " + args_.output_path + " was not changed"
                                            : "; the results are incomplete";
    }
    Say(summary);
  }
  return status;
}

}  // namespace

int RunBatch(const Arguments& args) {
  Input in;
  if (const std::optional<int> status = OpenInput(args, in)) return *status;

  Output out;
  std::string error;
  if (!(args.output_path == "-" ? out.OpenStdout(error) : out.OpenFile(args.output_path, error))) {
    Say(error);
    return kExitIo;
  }
  Output errors_out;
  if (!args.errors_path.empty() &&
      !errors_out.OpenFile(args.errors_path, error, /*in_place=*/true)) {
    Say(error);
    out.Discard();
    return kExitIo;
  }
  BatchRun run(args, in, out, errors_out);
  return run.Run();
}

}  // namespace addrnorm
