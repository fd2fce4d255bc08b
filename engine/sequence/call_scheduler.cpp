/*
 * Holds delayed and repeating calls in one list and runs those that have fallen due. Cancelling
 * only marks an entry, and RunDue erases marked entries at its end, so a running call may freely
 * schedule or cancel others.
 */
#include "engine/sequence/call_scheduler.h"

#include <algorithm>

#include "engine/time/time.h"

namespace qv {
namespace {
constexpr double timeEpsilon = 1e-7;
}

void CallScheduler::Schedule(ObjectId owner, const CallKey& key, std::function<void()> call, float delay,
                             float period) {
  // A negative delay counts as zero. The frame number keeps a new call from running in the frame
  // that scheduled it.
  calls_.push_back({owner, key, std::move(call), time_.time + std::max(0.0f, delay), period, time_.frameCount,
                    nextSerial_++});
}

void CallScheduler::Cancel(ObjectId owner, const CallKey* key) {
  for (Call& c : calls_) {
    if (c.owner == owner && (!key || c.key == *key)) c.cancelled = true;
  }
}

bool CallScheduler::Has(ObjectId owner, const CallKey* key) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && (!key || c.key == *key);
  });
}

std::size_t CallScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

void CallScheduler::RunDue() {
  // Pick the due calls first: the calls themselves may schedule or cancel.
  std::vector<std::pair<double, std::uint64_t>> due;  // (due time, serial)
  for (const Call& c : calls_) {
    if (!c.cancelled && c.scheduledFrame < time_.frameCount && time_.time + timeEpsilon >= c.due) {
      due.emplace_back(c.due, c.serial);
    }
  }
  // Equal due times fall back to the serial, so they run in the order they were scheduled.
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const std::uint64_t serial = entry.second;
    // Look the call up again by serial: an earlier call in this pass may have cancelled it or made
    // the vector reallocate.
    auto it = std::find_if(calls_.begin(), calls_.end(), [serial](const Call& c) { return c.serial == serial; });
    if (it == calls_.end() || it->cancelled) continue;
    if (!ObjectRegistry::Resolve(it->owner)) {
      it->cancelled = true;
      continue;
    }
    // Run a copy, since the call may schedule another and move the stored one in memory.
    std::function<void()> call = it->call;
    if (it->period < 0) {
      it->cancelled = true;
    } else {
      // Keep the schedule: the next run is a period after this one was due.
      it->due += std::max(it->period, 1e-4f);
      // Missed runs are dropped. Due at 1.0 with period 0.5, a run at 1.2 sets 1.5, but a run at
      // 3.0 sets 3.5.
      if (it->due < time_.time) it->due = time_.time + it->period;
    }
    call();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace qv
