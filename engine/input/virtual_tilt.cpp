#include "engine/input/virtual_tilt.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

float Toward(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

float KeyTarget(bool negative, bool positive, float angle) { return (positive ? angle : 0) - (negative ? angle : 0); }

}  // namespace

Vec2 StickOutsideDeadZone(Vec2 stick, float deadZone) {
  const float length = glm::length(stick);
  if (length <= deadZone) return {0, 0};
  const float scaled = std::min((length - deadZone) / (1 - deadZone), 1.0f);
  return stick / length * scaled;
}

void VirtualTilt::Update(const SteeringKeys& keys, Vec2 stick, float realDelta) {
  const float keyAngle = keys.full ? fullDegrees : moderateDegrees;
  const Vec2 pushed = StickOutsideDeadZone(stick, stickDeadZone) * fullDegrees;
  const float rollKeys = KeyTarget(keys.left, keys.right, keyAngle);
  const float pitchKeys = KeyTarget(keys.backward, keys.forward, keyAngle);
  const float step = (keys.full ? fullDegreesPerSecond : degreesPerSecond) * std::max(realDelta, 0.0f);
  // Keys ease in and out; a pushed stick is a hand on the device, followed
  // at once, and let go the device eases back as from a key.
  roll_ = pushed.x != 0 ? pushed.x : Toward(roll_, rollKeys, step);
  pitch_ = pushed.y != 0 ? pushed.y : Toward(pitch_, pitchKeys, step);
}

Vec3 VirtualTilt::Acceleration() const {
  const float roll = roll_ * Deg2Rad;
  const float pitch = pitch_ * Deg2Rad;
  return {std::sin(roll), std::sin(pitch), -std::cos(roll) * std::cos(pitch)};
}

}  // namespace qv
