#pragma once
// Spreads independent pieces of work (the synthesiser's notes and stretches
// of a long clip, the painter's row bands) over the machine's cores. Callers
// give every piece a fixed place to write, so the result never depends on how
// many threads ran. Builds without threads (the browser) run every piece on
// the calling thread, in order.

#include <functional>

namespace qv {

// Runs work(0) .. work(count - 1), each exactly once, on the calling thread
// and on a pool of helper threads shared by all calls (which may nest);
// returns when all have finished. Pieces must not depend on one another.
void ParallelFor(int count, const std::function<void(int)>& work);

// Threads of the pool, the caller's included; 0 (the default) means one per
// core, 1 runs everything on the calling thread. Set only while no work is in
// progress: for tests and benchmarks that compare thread counts. A build
// without threads always has one.
void SetWorkerThreads(int threads);
int WorkerThreads();

}  // namespace qv
