#pragma once
// Put on a course object (a crate, a block) that should ride platforms: while
// its object overlaps a collider tagged "Platform" it is a child of that
// collider's transform, and it becomes a top-level object when the overlap
// ends. Needs a trigger volume on its object (or its body) to hear overlaps.

#include "engine/scene/component.h"

namespace qv {

class ParentTrigger : public Behaviour {
  QV_COMPONENT("ParentTrigger")
 public:
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace qv
