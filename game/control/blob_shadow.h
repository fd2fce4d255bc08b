#pragma once
// The ball's shadow object, set up as a child of the ball beside the
// engine's DropShadow that draws the disc. On start it leaves the ball so that
// it no longer turns with the rolling ball; each late frame step it follows
// the ball's position at a fixed offset, never turning.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class BlobShadow : public Behaviour {
  QV_COMPONENT("BlobShadow")
 public:
  static constexpr Vec3 shadowOffset{0, 0.6f, 0};

  void DeclareFields(FieldList& fields) override;
  void Start() override;
  void LateFrameStep() override;

  Handle<Transform> target;
  Vec3 projector{0, 0, 0};
};

}  // namespace qv
