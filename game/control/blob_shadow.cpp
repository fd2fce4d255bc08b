#include "game/control/blob_shadow_follow.h"

#include "engine/scene/transform.h"

namespace qv {

void BlobShadowFollow::DeclareFields(FieldList& fields) {
  fields.Add("target", target);
  fields.Add("projector", projector);
}

void BlobShadowFollow::Start() {
  target = transform().parent();
  projector = shadowOffset;
  transform().SetParent(nullptr);
}

void BlobShadowFollow::LateFrameStep() {
  if (const Transform* ball = target.Get()) transform().SetPosition(ball->position() + projector);
}

}  // namespace qv
