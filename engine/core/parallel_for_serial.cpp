/*
 * Runs every piece in turn on the calling thread; a requested thread count is checked but not
 * kept.
 */
#include "engine/core/parallel_for.h"

#include "engine/core/assert.h"

namespace qv {

void SetWorkerThreads(int threads) { QV_ASSERT(threads >= 0, "a thread count cannot be negative"); }

int WorkerThreads() { return 1; }

void ParallelFor(int count, const std::function<void(int)>& work) {
  for (int piece = 0; piece < count; ++piece) work(piece);
}

}  // namespace qv
