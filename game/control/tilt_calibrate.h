#pragma once
// A stand-alone tilt reader that takes a neutral pose only when asked (from
// the scene), never on enable. Until its first calibration its matrix is all
// zero, so it reports no tilt whatever the pose.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class TiltCalibrate : public Behaviour {
  QV_COMPONENT("TiltCalibrate")
 public:
  void DeclareFields(FieldList& fields) override;
  void OnDisable() override;
  void PhysicsStep() override;

  void CalibrateAccelerometer();

  float tilt_Z = 0;
  float tilt_X = 0;
  Mat4 calibrationMatrix{0};
};

}  // namespace qv
