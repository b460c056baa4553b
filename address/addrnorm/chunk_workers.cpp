#include "chunk_workers.h"

#include <variant>

#include "line_splitter.h"
#include "record_format.h"

namespace addrnorm {

// What one thread keeps from line to line, so that a line in the steady state
// allocates nothing: the record layer's runner (its parser, record and result
// keep their room), made for the run's format once.  The format is chosen per
// chunk, so that no line pays for the choice.
class LineProcessor {
 public:
  explicit LineProcessor(const Settings& s)
      : s_(s),
        runner_(MakeRunner(s)),
        write_errors_(s.on_error == OnError::kRecord),
        too_long_(LineTooLongReason(s.max_line_bytes)) {}

  // Out of line, so that the benchmark can tell processing from reading.
  [[gnu::noinline]] void Run(Chunk& chunk) {
    std::visit(
        [&](auto& runner) {
          for (size_t i = 0; i < chunk.lines.size(); ++i) Line(runner, chunk, i);
        },
        runner_);
  }

 private:
  using Runner = std::variant<RecordRunner<TsvRecords>, RecordRunner<JsonLinesRecords>>;

  static Runner MakeRunner(const Settings& s) {
    if (s.format == Format::kJsonLines) {
      return RecordRunner<JsonLinesRecords>(std::make_unique<JsonLinesRecords>(), s.options);
    }
    return RecordRunner<TsvRecords>(std::make_unique<TsvRecords>(s.tsv_layout), s.options);
  }

  template <class R>
  void Line(R& runner, Chunk& chunk, size_t i) {
    const LineRef& line = chunk.lines[i];
    const size_t begin = chunk.out.size();
    if (line.too_long || line.bad_header) [[unlikely]] {
      runner.Refuse(line.number, line.too_long ? too_long_ : s_.header_error, write_errors_,
                    chunk.out);
      Malformed(chunk, i, begin, runner.error());
      return;
    }
    if (!runner.Process(chunk.Line(line), line.number, write_errors_, chunk.out)) {
      Malformed(chunk, i, begin, runner.error());
      return;
    }
    const unsigned dropped = runner.record().dropped_keys;
    if (dropped != 0) Add(chunk, Note::kDroppedKeys, i, begin, dropped, 0);
    const Result& result = runner.result();
    if (result.unknown_country) {
      Add(chunk, Note::kUnknownCountry, i, begin, chunk.codes.size(), result.country.size());
      chunk.codes += result.country;
    }
    if (result.cut) Add(chunk, Note::kCut, i, begin, 0, 0);
  }

  static void Malformed(Chunk& chunk, size_t line, size_t out_begin, const std::string& why) {
    Add(chunk, Note::kMalformed, line, out_begin, chunk.reasons.size(), why.size());
    chunk.reasons += why;
  }

  static void Add(Chunk& chunk, Note::Kind kind, size_t line, size_t out_begin,
                  size_t text_begin, size_t text_length) {
    chunk.notes.push_back(
        {kind, static_cast<std::uint32_t>(line), out_begin, text_begin, text_length});
  }

  const Settings& s_;
  Runner runner_;
  const bool write_errors_;
  const std::string too_long_;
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
