#pragma once
// A jump pad of the course: a trigger volume that launches the ball when it
// enters, through the ball's controller, with this pad's two strengths.

#include "engine/scene/component.h"

namespace qv {

class Jump : public Behaviour {
  QV_COMPONENT("Jump")
 public:
  void DeclareFields(FieldList& fields) override;
  void OnTriggerEnter(Collider& other) override;

  float jumpPower = 5;
  float jumpPowerForward = 10;
};

}  // namespace qv
