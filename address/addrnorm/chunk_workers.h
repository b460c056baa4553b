// The worker threads of a batch run: started once, they take chunks in the
// order they were handed over and fill in each one's output.  The batch
// runner waits for a chunk only when it is the next to be written.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "arguments.h"
#include "chunk.h"

namespace addrnorm {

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
  void WaitDone(const Chunk* chunk);

 private:
  void Work();

  const Settings& settings_;
  std::mutex mutex_;
  std::condition_variable work_ready_, chunk_done_;
  // A ring of the chunks handed over and not yet taken.
  std::vector<Chunk*> queue_;
  size_t head_ = 0, count_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace addrnorm
