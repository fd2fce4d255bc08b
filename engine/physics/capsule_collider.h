#pragma once
// A capsule collider: a cylinder with half-sphere ends along one of the
// object's axes. `height` is the full length, ends included. Owned by its object.

#include "engine/physics/collider.h"

namespace qv {

class CapsuleCollider : public Collider {
  QV_COMPONENT("CapsuleCollider")
 public:
  void DeclareFields(FieldList& fields) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
};

}  // namespace qv
