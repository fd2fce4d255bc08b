#pragma once
// Delayed and repeating calls of behaviours' member operations, in scaled
// time. Owned by the engine; a call never runs once its behaviour is gone.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_registry.h"

namespace qv {

struct TimeState;

class CallScheduler {
 public:
  explicit CallScheduler(const TimeState& time) : time_(time) {}

  // period < 0: once.
  void Schedule(ObjectId owner, const CallKey& key, std::function<void()> call, float delay, float period);
  // key nullptr: every call of the owner.
  void Cancel(ObjectId owner, const CallKey* key);
  bool Has(ObjectId owner, const CallKey* key) const;
  // Runs every call that is due this frame, in the order they fall due.
  void RunDue();
  std::size_t Count() const;

 private:
  struct Call {
    ObjectId owner;
    CallKey key;
    std::function<void()> call;
    double due;
    float period;
    std::uint64_t scheduledFrame;
    std::uint64_t serial;
    bool cancelled = false;
  };
  const TimeState& time_;
  std::vector<Call> calls_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace qv
