#pragma once
// The engine's clocks. Scaled time drives the game; real (unscaled) time keeps
// going while the time scale is 0. Read through Time's static accessors, which
// see the current engine.

#include <cstdint>

namespace qv {

struct TimeState {
  double time = 0;              // scaled seconds since start, as of this frame
  float deltaTime = 0;          // scaled length of this frame
  double fixedTime = 0;         // scaled time of the latest physics step
  double realtime = 0;          // real seconds since start
  float unscaledDeltaTime = 0;  // real length of this frame
  double realDelta = 0;         // the same, exactly as the host gave it
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  std::uint64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  double physicsAccumulator = 0;

  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;
};

class Time {
 public:
  // Inside a physics step these read the physics clock and the fixed step.
  static double time();
  static float deltaTime();
  static float fixedDeltaTime() { return TimeState::fixedDeltaTime; }
  static double realtimeSinceStartup();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::uint64_t frameCount();
};

}  // namespace qv
