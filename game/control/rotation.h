#pragma once
// A constant spin of its object, each physics step: about its own axes in
// place, or, with a pivot, about the world axes through the pivot, turning
// round it so that the pivot holds its place in the object's view. The level
// camera circles the basket with it once the level is finished.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Transform;

class Rotation : public Behaviour {
  QV_COMPONENT("Rotation")
 public:
  void DeclareFields(FieldList& fields) override;
  void PhysicsStep() override;

  // Euler angles in degrees added per physics step.
  Vec3 vectorRotate{0, 0, 0};
  // What the object turns round; empty: it turns in place.
  Handle<Transform> pivot;
};

}  // namespace qv
