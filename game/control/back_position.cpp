#include "game/control/back_position.h"

#include "engine/scene/game_object.h"

namespace qv {

void BackPosition::DeclareFields(FieldList& fields) {
  fields.Add("startPosition", startPosition);
  fields.Add("parentTransform", parentTransform);
}

void BackPosition::SetPosition() {
  parentTransform = transform().parent();
  startPosition = transform().localPosition();
}

void BackPosition::UpdatePosition() {
  // A recorded parent destroyed since leaves the object at the root.
  transform().SetParent(parentTransform.Get());
  transform().SetLocalPosition(startPosition);
}

}  // namespace qv
