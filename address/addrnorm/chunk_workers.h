// The threads that turn a batch run's chunks into results.  `threads` of
// them share the work: the reading thread itself, whenever it would wait for
// a chunk to be finished, and threads - 1 started once here.  With one
// thread, a chunk is processed as soon as it is handed over.  Chunks are
// taken in the order they were handed over; the batch runner writes them in
// that order, waiting for a chunk only when it is the next to be written.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "arguments.h"
#include "chunk.h"

namespace addrnorm {

// Turns the lines of a chunk into its output; one per thread, kept from chunk
// to chunk so that its buffers keep their room.
class LineProcessor;

class ChunkWorkers {
 public:
  // At most `queue_capacity` chunks are handed over and not yet taken.
  ChunkWorkers(unsigned threads, size_t queue_capacity, const Settings& settings);
  // Stops the threads; chunks not yet taken stay unprocessed.
  ~ChunkWorkers();
  ChunkWorkers(const ChunkWorkers&) = delete;
  ChunkWorkers& operator=(const ChunkWorkers&) = delete;

  void Submit(Chunk* chunk);
  bool IsDone(const Chunk* chunk);
  // Returns once `chunk` is finished, processing chunks not yet taken (the
  // oldest first) in the meantime.
  void WaitDone(const Chunk* chunk);

 private:
  void Work();
  // Takes the oldest chunk not yet taken and processes it with `processor`;
  // false when there is none.  `lock` holds the mutex on entry and return.
  bool ProcessNext(std::unique_lock<std::mutex>& lock, LineProcessor& processor);

  const Settings& settings_;
  std::mutex mutex_;
  std::condition_variable work_ready_, chunk_done_;
  // A ring of the chunks handed over and not yet taken.
  std::vector<Chunk*> queue_;
  size_t head_ = 0, count_ = 0;
  bool stop_ = false;
  // The calling thread's own processor, for the chunks it takes.
  std::unique_ptr<LineProcessor> caller_;
  std::vector<std::thread> threads_;
};

}  // namespace addrnorm
