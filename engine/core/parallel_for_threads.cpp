#include "engine/core/parallel_for.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/assert.h"

namespace qv {

namespace {

// The pieces of one ParallelFor call, handed out one at a time so that a
// long piece does not hold back a whole share of the others.
struct Batch {
  const std::function<void(int)>* work;
  int count;
  int next = 0;  // guarded by the pool's mutex, like `finished`
  int finished = 0;
};

// A fixed set of threads serving every ParallelFor in progress. Calls nest
// (the bank makes clips side by side, a clip its notes side by side), so the
// threads are shared rather than started per call, which would put hundreds
// of them on the cores at once. The newest batch is served first: it is the
// inner work of something already under way.
class Pool {
 public:
  explicit Pool(int workers) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Serve(); });
  }

  ~Pool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Runs the batch with whatever threads are free, the caller's included,
  // and returns when every piece has finished.
  void Run(Batch& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    batches_.push_front(&batch);
    wake_.notify_all();
    while (batch.next < batch.count) RunPiece(batch, lock);
    finishedOne_.wait(lock, [&batch] { return batch.finished == batch.count; });
  }

 private:
  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !batches_.empty(); });
      if (batches_.empty()) return;
      RunPiece(*batches_.front(), lock);
    }
  }

  // Takes the batch's next piece and runs it without holding the lock.
  void RunPiece(Batch& batch, std::unique_lock<std::mutex>& lock) {
    const int piece = batch.next++;
    if (batch.next == batch.count) batches_.erase(std::find(batches_.begin(), batches_.end(), &batch));
    lock.unlock();
    (*batch.work)(piece);
    lock.lock();
    if (++batch.finished == batch.count) finishedOne_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_, finishedOne_;
  std::deque<Batch*> batches_;  // those with pieces still to start, newest first
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

std::mutex poolMutex;
int threadLimit = 0;  // guarded by poolMutex, like `pool`
std::unique_ptr<Pool> pool;

int ThreadsFor(int limit) {
  if (limit > 0) return limit;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

Pool& SharedPool() {
  const std::lock_guard<std::mutex> lock(poolMutex);
  if (!pool) pool = std::make_unique<Pool>(ThreadsFor(threadLimit) - 1);
  return *pool;
}

}  // namespace

void SetWorkerThreads(int threads) {
  QV_ASSERT(threads >= 0, "a thread count cannot be negative");
  const std::lock_guard<std::mutex> lock(poolMutex);
  threadLimit = threads;
  pool.reset();  // the next ParallelFor starts a pool of the new size
}

int WorkerThreads() {
  const std::lock_guard<std::mutex> lock(poolMutex);
  return ThreadsFor(threadLimit);
}

void ParallelFor(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  if (count == 1) {
    work(0);
    return;
  }
  Batch batch{&work, count};
  SharedPool().Run(batch);
}

}  // namespace qv
