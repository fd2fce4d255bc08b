#pragma once
// A collider shaped as the convex hull of a list of points in the object's
// space, scaled with the object. May belong to a moving body. Owned by its object.

#include <vector>

#include "engine/physics/collider.h"

namespace qv {

class ConvexMeshCollider : public Collider {
  QV_COMPONENT("ConvexMeshCollider")
 public:
  void DeclareFields(FieldList& fields) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

  std::vector<Vec3> vertices;
};

}  // namespace qv
