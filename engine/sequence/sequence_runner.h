#pragma once
// Owns every running timed sequence and resumes them at their phase of the
// frame. One strand per StartSequence: the outermost coroutine and the one
// nested deepest, which is the one that waits.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/object_registry.h"
#include "engine/sequence/sequence.h"

namespace qv {

struct TimeState;

class SequenceRunner;

struct Strand {
  SequenceRunner* runner = nullptr;
  std::uint32_t id = 0;
  ObjectId owner;
  Sequence::Handle root;
  Sequence::Handle leaf;
  WaitKind wait = WaitKind::None;
  double until = 0;              // scaled time, for Seconds
  std::uint64_t since = 0;       // frame or physics-step counter when the wait began
  bool running = false;
  bool finished = false;
  bool cancelled = false;
};

class SequenceRunner {
 public:
  explicit SequenceRunner(const TimeState& time) : time_(time) {}
  ~SequenceRunner();

  std::uint32_t Start(ObjectId owner, Sequence sequence);
  void Stop(std::uint32_t id);
  void StopAllOf(ObjectId owner);
  void StopAll();
  bool IsRunning(std::uint32_t id) const;
  std::size_t Count() const;

  // Frame phases.
  void ResumeFrameWaits();      // frames and scaled seconds
  void ResumePhysicsWaits();    // after each physics step
  void ResumeEndOfFrameWaits(); // after rendering
  void SetEndOfFramePhase(bool inside) { inEndOfFrame_ = inside; }

  // Used by the awaiters.
  void BeginWait(Strand& strand, WaitKind kind, double seconds);

 private:
  template <class Ready>
  void ResumeWhere(WaitKind kind, Ready ready);
  void Resume(Strand& strand);
  void Finish(Strand& strand);
  void Compact();

  const TimeState& time_;
  std::vector<std::unique_ptr<Strand>> strands_;
  std::uint32_t nextId_ = 1;
  int walking_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace qv
