/*
 * Answers each read from the TimeState of the engine that is current at the moment of the call.
 */
#include "engine/time/time.h"

#include "engine/core/engine.h"

namespace qv {
namespace {
const TimeState& State() { return Engine::Current().time(); }
}  // namespace

double Time::time() {
  const TimeState& s = State();
  return s.inPhysicsStep ? s.fixedTime : s.time;
}
// With frames of 0.008 s, code inside a physics step still reads 0.02.
float Time::deltaTime() {
  const TimeState& s = State();
  return s.inPhysicsStep ? TimeState::fixedDeltaTime : s.deltaTime;
}
double Time::realtimeSinceStartup() { return State().realtime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// A negative scale is stored as 0, so -1 stops scaled time.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return State().frameCount; }

}  // namespace qv
