/*
 * Turns a raw acceleration vector into two tilt values relative to a neutral pose. Enabling stores
 * the calibration matrix, and each physics step measures the current reading against it.
 */
#include "game/control/accelerometer.h"

#include "engine/input/input.h"

namespace qv {

namespace {

constexpr Vec3 down{0, -1, 0};
// Below this length the reading carries no direction (a device in free fall).
constexpr float smallestReading = 1e-6f;

}  // namespace

Mat4 TiltCalibration(const Vec3& acceleration) {
  if (glm::length(acceleration) < smallestReading) return Mat4{1};
  const Quat toReading = FromToRotation(down, acceleration);
  // The inverse turns the neutral reading back onto down, so that pose gives c = (0, -1, 0) and
  // zero tilt on both axes.
  return glm::inverse(TrsMatrix(Vec3{0, 0, 0}, toReading, Vec3{1, 1, 1}));
}

Vec2 TiltAgainst(const Mat4& calibration, const Vec3& acceleration) {
  // With w = 0 the vector is transformed as a direction.
  const Vec4 c = calibration * Vec4(acceleration, 0);
  return {c.x, -c.z};
}

void Accelerometer::DeclareFields(FieldList& fields) {
  fields.Add("tilt_z", tilt_z);
  fields.Add("tilt_x", tilt_x);
}

void Accelerometer::OnEnable() { CalibrateAccelerometer(); }

void Accelerometer::OnDisable() {
  tilt_z = 0;
  tilt_x = 0;
}

void Accelerometer::CalibrateAccelerometer() { calibrationMatrix = TiltCalibration(Input::acceleration()); }

void Accelerometer::PhysicsStep() {
  const Vec2 tilt = TiltAgainst(calibrationMatrix, Input::acceleration());
  tilt_x = tilt.x;
  tilt_z = tilt.y;
}

}  // namespace qv
