#include "game/shell/wait_for_real_seconds.h"

#include "engine/time/time.h"

namespace qv {

namespace {
// Real time is summed from frame lengths and durations arrive as floats
// (0.3f lies above 0.3); allow for both roundings, far below a frame.
constexpr double clockEpsilon = 1e-6;
}  // namespace

Sequence WaitForRealSeconds(float time) {
  const double start = Time::realtimeSinceStartup();
  while (Time::realtimeSinceStartup() + clockEpsilon < start + time) co_await NextFrame();
}

}  // namespace qv
