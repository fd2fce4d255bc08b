#pragma once
// Spreads the synthesiser's independent pieces of work (notes, stretches of
// a long clip) over the machine's cores. Callers give every piece a fixed
// place to write, so the result never depends on how many threads ran.

#include <functional>

namespace qv {

// Runs work(0) .. work(count - 1), each exactly once, on the calling thread
// and on helpers; returns when all have finished. Pieces must not depend on
// one another.
void ParallelFor(int count, const std::function<void(int)>& work);

// Most threads one ParallelFor uses, the caller's included; 0 (the default)
// means one per core. Set once, before synthesis starts: for tests that
// compare a one-thread render with a wide one.
void SetSynthesisThreads(int threads);
int SynthesisThreads();

}  // namespace qv
