/*
 * Measures the present acceleration against the stored neutral pose and leaves the result in the
 * two tilt fields.
 */
#include "game/control/tilt_calibrate.h"

#include "engine/input/input.h"
#include "game/control/accelerometer.h"

namespace qv {

void TiltCalibrate::DeclareFields(FieldList& fields) {
  fields.Add("tilt_Z", tilt_Z);
  fields.Add("tilt_X", tilt_X);
}

// Clears the last reading, which would otherwise linger; the calibration is kept.
void TiltCalibrate::OnDisable() {
  tilt_Z = 0;
  tilt_X = 0;
}

void TiltCalibrate::CalibrateAccelerometer() { calibrationMatrix = TiltCalibration(Input::acceleration()); }

void TiltCalibrate::PhysicsStep() {
  const Vec2 tilt = TiltAgainst(calibrationMatrix, Input::acceleration());
  tilt_X = tilt.x;
  tilt_Z = tilt.y;
}

}  // namespace qv
