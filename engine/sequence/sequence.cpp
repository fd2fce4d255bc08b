/*
 * Passes control between nested coroutines and keeps their shared strand pointing at the innermost
 * one, which is the one the runner resumes.
 */
#include "engine/sequence/sequence.h"

#include "engine/sequence/sequence_runner.h"

namespace qv {

// A nested sequence hands control straight back to its caller. The outermost one returns to
// SequenceRunner::Resume, which sees the finished flag and destroys the frame.
coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    coroutine_handle<promise_type> h) noexcept {
  promise_type& promise = h.promise();
  if (promise.continuation) {
    promise.strand->leaf = promise.continuation;
    promise.strand->wait = WaitKind::None;
    return promise.continuation;
  }
  promise.strand->finished = true;
  return noop_coroutine();
}

coroutine_handle<> Sequence::await_suspend(Handle caller) noexcept {
  Strand* strand = caller.promise().strand;
  // The nested coroutine needs the strand before it runs, as its own waits find the runner through
  // it.
  handle_.promise().strand = strand;
  handle_.promise().continuation = caller;
  strand->leaf = handle_;
  strand->wait = WaitKind::Nested;
  return handle_;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
  Strand* strand = h.promise().strand;
  strand->leaf = h;
  strand->runner->BeginWait(*strand, kind, seconds);
}

}  // namespace qv
