#include "engine/audio/synth_parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/assert.h"

namespace qv {

namespace {

std::atomic<int> threadLimit{0};

}  // namespace

void SetSynthesisThreads(int threads) {
  QV_ASSERT(threads >= 0, "a thread count cannot be negative");
  threadLimit.store(threads);
}

int SynthesisThreads() {
  const int limit = threadLimit.load();
  if (limit > 0) return limit;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void ParallelFor(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  // Pieces are handed out one at a time, so a long piece does not hold back
  // a thread's whole share; which thread runs a piece never matters.
  std::atomic<int> next{0};
  const auto drain = [&] {
    for (int piece = next.fetch_add(1); piece < count; piece = next.fetch_add(1)) work(piece);
  };
  const int helpers = std::min(SynthesisThreads(), count) - 1;
  std::vector<std::jthread> threads;
  threads.reserve(static_cast<std::size_t>(std::max(0, helpers)));
  for (int i = 0; i < helpers; ++i) threads.emplace_back(drain);
  drain();
}

}  // namespace qv
