/*
 * Turns the object by the same Euler step each physics step, in place or round the pivot's present
 * position.
 */
#include "game/control/rotation.h"

#include "engine/scene/game_object.h"

namespace qv {

void Rotation::DeclareFields(FieldList& fields) {
  fields.Add("vectorRotate", vectorRotate);
  fields.Add("pivot", pivot);
}

void Rotation::PhysicsStep() {
  const Transform* centre = pivot.Get();
  if (!centre) {
    transform().Rotate(vectorRotate, false);
    return;
  }
  const Quat turn = EulerRotation(vectorRotate);
  const Vec3 around = centre->position();
  // Offset and orientation take the same turn: 180 degrees about y brings offset (2, 0, 0) to (-2,
  // 0, 0).
  transform().SetPositionAndRotation(around + turn * (transform().position() - around),
                                     turn * transform().rotation());
}

}  // namespace qv
