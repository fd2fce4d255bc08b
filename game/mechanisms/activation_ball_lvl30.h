#pragma once
// A trigger of level 30 that slides an activation ball entering it into line
// with itself (x and z), leaving its height alone.

#include "engine/scene/component.h"

namespace qv {

class ActivationBallLvl30 : public Behaviour {
  QV_COMPONENT("ActivationBallLvl30")
 public:
  static constexpr float slideSeconds = 0.5f;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace qv
