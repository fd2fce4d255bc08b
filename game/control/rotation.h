#pragma once
// A constant spin of its object about its own axes, each physics step; on the
// level camera it turns the view around the basket once the level is finished.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Rotation : public Behaviour {
  QV_COMPONENT("Rotation")
 public:
  void DeclareFields(FieldList& fields) override;
  void PhysicsStep() override;

  // Euler angles in degrees added per physics step.
  Vec3 vectorRotate{0, 0, 0};
};

}  // namespace qv
