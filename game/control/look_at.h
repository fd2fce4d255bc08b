#pragma once
// Holds the level camera where it is and turns it to watch the ball, while
// the ball falls or crashes and during the finish throw. On the main camera,
// enabled instead of the camera control; works in the late frame step.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class LookAt : public Behaviour {
  QV_COMPONENT("LookAt")
 public:
  // The turning rate rises from 0 to `speed` over this long after enabling.
  static constexpr float speedRiseDuration = 1;

  void DeclareFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateFrameStep() override;

  Handle<Transform> m_Target;
  // The turning rate reached.
  float speed = 0;
  // The present turning rate.
  float _speed = 0;
  // From the camera to the target in the last frame.
  Vec3 lTargetDir{0, 0, 0};
};

}  // namespace qv
