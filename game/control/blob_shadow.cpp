/*
 * Detaches from its parent at start, then follows that parent's position without taking on its
 * rotation.
 */
#include "game/control/blob_shadow.h"

#include "engine/scene/transform.h"

namespace qv {

void BlobShadow::DeclareFields(FieldList& fields) {
  fields.Add("target", target);
  fields.Add("projector", projector);
}

void BlobShadow::Start() {
  // Must be read before SetParent(nullptr) drops the link.
  target = transform().parent();
  projector = shadowOffset;
  transform().SetParent(nullptr);
}

void BlobShadow::LateFrameStep() {
  if (const Transform* ball = target.Get()) transform().SetPosition(ball->position() + projector);
}

}  // namespace qv
