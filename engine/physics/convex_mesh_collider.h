#pragma once
// A collider shaped as the convex hull of a list of points in the object's
// space, scaled with the object. May belong to a moving body. Owned by its object.

#include <vector>

#include "engine/physics/collider.h"

namespace qv {

class ConvexMeshCollider : public Collider {
  QV_COMPONENT("ConvexMeshCollider")
 public:
  // Bullet's collision margin around the hull, metres.
  static constexpr float hullMargin = 0.01f;

  void DeclareFields(FieldList& fields) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

  std::vector<Vec3> vertices;
};

}  // namespace qv
