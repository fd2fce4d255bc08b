#pragma once
// A course piece whose trigger volume pulls the ball towards its centre
// (negative `force`) or pushes it away (positive), harder the nearer the
// ball comes: 2 × |force| / distance.

#include "engine/scene/component.h"

namespace qv {

class Magnet : public Behaviour {
  QV_COMPONENT("Magnet")
 public:
  void DeclareFields(FieldList& fields) override;
  void OnTriggerStay(Collider& other) override;

  float force = -5;
  float force2 = -5;    // force factor of the last step
  float distance = 0;   // half the distance of the last step
};

}  // namespace qv
