#pragma once
// Remembers where a course object sat (its parent and local position) when a
// checkpoint is taken, and puts it back there when the ball is restored at
// that checkpoint; the run controller calls both on every one in the scene.
// Owned by the course object it sits on.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class BackPosition : public Behaviour {
  QV_COMPONENT("BackPosition")
 public:
  void DeclareFields(FieldList& fields) override;

  // Records the present parent and local position.
  void SetPosition();
  // Makes the recorded parent the parent again, then restores the local position.
  void UpdatePosition();

  Vec3 startPosition{0, 0, 0};
  Handle<Transform> parentTransform;
};

}  // namespace qv
