#pragma once
// The tilt reader on the ball: turns the device's accelerometer vector into a
// sideways tilt `tilt_x` and a forward tilt `tilt_z`, measured against the
// pose the device was held in when the reader was last enabled. The ball's
// controller and the camera read both values each physics step.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

// The rotation that carries the gravity direction `acceleration` onto
// straight down (0, -1, 0). Finite for every input: a zero reading (free
// fall) gives the identity.
Mat4 TiltCalibration(const Vec3& acceleration);
// The tilt of `acceleration` in the frame `calibration` set up: x sideways,
// y forward (both the sines of the tilt angles).
Vec2 TiltAgainst(const Mat4& calibration, const Vec3& acceleration);

class Accelerometer : public Behaviour {
  QV_COMPONENT("Accelerometer")
 public:
  void DeclareFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void PhysicsStep() override;

  // Takes the present pose as neutral.
  void CalibrateAccelerometer();

  float tilt_z = 0;  // forward tilt; 0 while disabled
  float tilt_x = 0;  // sideways tilt; 0 while disabled
  Mat4 calibrationMatrix{1};
};

}  // namespace qv
