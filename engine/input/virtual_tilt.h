#pragma once
// A device tilted by keys and a stick instead of held in the hands. A held
// direction key eases the device towards a moderate angle at a steady rate
// and, let go, back to rest, so that a tap is a nudge and a hold a steady
// push; Shift asks for the full angle. The stick sets the angle directly in
// proportion to its deflection. Owned by the input system, advanced in its
// input phase by the real frame time.

#include "engine/core/math.h"

namespace qv {

struct SteeringKeys {
  bool left = false, right = false, forward = false, backward = false, full = false;
};

class VirtualTilt {
 public:
  // Angles in degrees. A key takes the device to its angle, or back from
  // it, in rampSeconds: at degreesPerSecond, or with Shift at
  // fullDegreesPerSecond.
  static constexpr float moderateDegrees = 12;
  static constexpr float fullDegrees = 25;
  static constexpr float rampSeconds = 0.2f;
  static constexpr float degreesPerSecond = moderateDegrees / rampSeconds;
  static constexpr float fullDegreesPerSecond = fullDegrees / rampSeconds;
  // A stick within this of its centre counts as at rest.
  static constexpr float stickDeadZone = 0.15f;

  void Update(const SteeringKeys& keys, Vec2 stick, float realDelta);
  void Reset() { roll_ = pitch_ = 0; }

  // Roll (to the right) and pitch (forward) in degrees.
  float roll() const { return roll_; }
  float pitch() const { return pitch_; }
  bool atRest() const { return roll_ == 0 && pitch_ == 0; }
  // The reading of an accelerometer on the device: (0, 0, -1) at rest.
  Vec3 Acceleration() const;
  // The angles as a share of the full angle, each -1 … 1: what a joystick
  // pushed the same way would give.
  Vec2 Steering() const { return {roll_ / fullDegrees, pitch_ / fullDegrees}; }

 private:
  float roll_ = 0, pitch_ = 0;
};

// The stick's deflection with the dead zone taken out, rescaled so that the
// edge of the dead zone is 0 and the rim 1.
Vec2 StickOutsideDeadZone(Vec2 stick, float deadZone);

}  // namespace qv
