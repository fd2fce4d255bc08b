#include "game/control/rotation.h"

#include "engine/scene/game_object.h"

namespace qv {

void Rotation::DeclareFields(FieldList& fields) { fields.Add("vectorRotate", vectorRotate); }

void Rotation::PhysicsStep() { transform().Rotate(vectorRotate, false); }

}  // namespace qv
