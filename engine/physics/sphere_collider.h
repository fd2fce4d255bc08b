#pragma once
// A ball-shaped collider. The largest axis of the object's scale scales its
// radius. Owned by its object.

#include "engine/physics/collider.h"

namespace qv {

class SphereCollider : public Collider {
  QV_COMPONENT("SphereCollider")
 public:
  void DeclareFields(FieldList& fields) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
  // Radius in world units once the object's scale is applied.
  float WorldRadius(const Vec3& scale) const;

  float radius = 0.5f;
};

}  // namespace qv
