#include "game/shell/wait_for_real_seconds.h"

#include "engine/time/time.h"

namespace qv {

namespace {
// Real time is summed from frame lengths; allow for their rounding.
constexpr double clockEpsilon = 1e-9;
}  // namespace

Sequence WaitForRealSeconds(float time) {
  const double start = Time::realtimeSinceStartup();
  while (Time::realtimeSinceStartup() + clockEpsilon < start + time) co_await NextFrame();
}

}  // namespace qv
