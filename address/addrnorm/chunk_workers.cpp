#include "chunk_workers.h"

#include <simdjson.h>

#include "jsonl_records.h"
#include "normalize.h"
#include "tsv_records.h"

namespace addrnorm {

// What one thread keeps from line to line, so that a line in the steady state
// allocates nothing: the parser, the record and the result keep their room.
class LineProcessor {
 public:
  explicit LineProcessor(const Settings& s)
      : s_(s), too_long_("line longer than " + std::to_string(s.max_line_bytes) + " bytes") {}

  // Out of line, so that the benchmark can tell processing from reading.
  [[gnu::noinline]] void Run(Chunk& chunk) {
    for (size_t i = 0; i < chunk.lines.size(); ++i) Line(chunk, i);
  }

 private:
  void Line(Chunk& chunk, size_t i) {
    const LineRef& line = chunk.lines[i];
    const std::string_view text = chunk.Line(line);
    bool ok = false;
    error_.clear();
    record_.extra.clear();
    if (line.too_long) {
      error_ = too_long_;
    } else if (line.bad_header) {
      error_ = s_.header_error;
    } else if (s_.format == Format::kTsv) {
      ok = ParseTsv(text, s_.tsv_layout, record_, error_);
    } else {
      ok = ParseJsonLine(parser_, text, record_, error_);
    }
    if (!ok) {
      Add(chunk, Note::kMalformed, i, chunk.reasons.size(), error_.size());
      chunk.reasons += error_;
      if (s_.on_error == OnError::kRecord) {
        s_.format == Format::kTsv
            ? AppendTsvError(line.number, error_, record_.extra, chunk.out)
            : AppendJsonError(line.number, error_, record_.extra, chunk.out);
      }
      return;
    }
    if (record_.dropped_keys != 0) Add(chunk, Note::kDroppedKeys, i, record_.dropped_keys, 0);
    Normalize(record_.address, s_.options, result_);
    if (result_.unknown_country) {
      Add(chunk, Note::kUnknownCountry, i, chunk.codes.size(), result_.country.size());
      chunk.codes += result_.country;
    }
    if (result_.cut) Add(chunk, Note::kCut, i, 0, 0);
    s_.format == Format::kTsv ? AppendTsv(result_, record_.extra, chunk.out)
                              : AppendJsonLine(result_, record_.extra, chunk.out);
  }

  static void Add(Chunk& chunk, Note::Kind kind, size_t line, size_t text_begin,
                  size_t text_length) {
    chunk.notes.push_back(
        {kind, static_cast<std::uint32_t>(line), chunk.out.size(), text_begin, text_length});
  }

  const Settings& s_;
  const std::string too_long_;
  simdjson::dom::parser parser_;
  Record record_;
  Result result_;
  std::string error_;
};

ChunkWorkers::ChunkWorkers(unsigned threads, size_t queue_capacity, const Settings& settings)
    : settings_(settings),
      queue_(queue_capacity),
      caller_(std::make_unique<LineProcessor>(settings)) {
  const unsigned started = threads > 1 ? threads - 1 : 0;
  threads_.reserve(started);
  for (unsigned t = 0; t < started; ++t) threads_.emplace_back([this] { Work(); });
}

ChunkWorkers::~ChunkWorkers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void ChunkWorkers::Submit(Chunk* chunk) {
  std::unique_lock lock(mutex_);
  queue_[(head_ + count_) % queue_.size()] = chunk;
  ++count_;
  if (threads_.empty()) {
    // The calling thread is the only one: the chunk is done before the next
    // is read, so its results are written as soon as they can be.
    ProcessNext(lock, *caller_);
    return;
  }
  lock.unlock();
  work_ready_.notify_one();
}

bool ChunkWorkers::IsDone(const Chunk* chunk) {
  std::lock_guard lock(mutex_);
  return chunk->done;
}

void ChunkWorkers::WaitDone(const Chunk* chunk) {
  std::unique_lock lock(mutex_);
  while (!chunk->done) {
    if (!ProcessNext(lock, *caller_)) chunk_done_.wait(lock);
  }
}

bool ChunkWorkers::ProcessNext(std::unique_lock<std::mutex>& lock, LineProcessor& processor) {
  if (count_ == 0) return false;
  Chunk* chunk = queue_[head_];
  head_ = (head_ + 1) % queue_.size();
  --count_;
  lock.unlock();
  processor.Run(*chunk);
  lock.lock();
  chunk->done = true;
  chunk_done_.notify_all();
  return true;
}

void ChunkWorkers::Work() {
  LineProcessor processor(settings_);
  std::unique_lock lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return stop_ || count_ > 0; });
    if (stop_) return;
    ProcessNext(lock, processor);
  }
}

}  // namespace addrnorm
