#pragma once
// Timed sequences: C++20 coroutines started on a behaviour. A sequence runs
// its first part inside StartSequence, then resumes from the engine's frame
// loop when what it waits for has come. It is owned by the engine's sequence
// runner and ends with its behaviour's object (deactivated or destroyed), so
// its frame never outlives the component whose `this` it captured.

#include <exception>
#include <utility>

#include "engine/sequence/coroutine.h"

namespace qv {

struct Strand;

enum class WaitKind { None, Frame, Seconds, PhysicsStep, EndOfFrame, Nested };

class Sequence {
 public:
  struct promise_type {
    Strand* strand = nullptr;
    coroutine_handle<promise_type> continuation;

    Sequence get_return_object() { return Sequence(coroutine_handle<promise_type>::from_promise(*this)); }
    suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coroutine_handle<> await_suspend(coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Exceptions must not cross frame callbacks.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it nested: the caller resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits; use as `co_await NextFrame();`.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::Frame}; }
// Done at the first frame on which scaled time has reached now + seconds.
inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::Seconds, seconds}; }
inline WaitAwaiter NextPhysicsStep() { return {WaitKind::PhysicsStep}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }

}  // namespace qv
