#pragma once
// Static geometry from a triangle list: vertices in the object's space and
// three indices per triangle. It never belongs to a moving body; on an object
// with a body it is left out with an error. Owned by its object.

#include <vector>

#include "engine/physics/collider.h"

namespace qv {

class MeshCollider : public Collider {
  QV_COMPONENT("MeshCollider")
 public:
  void DeclareFields(FieldList& fields) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
  bool CanMove() const override { return false; }

  std::vector<Vec3> vertices;
  std::vector<int> indices;
};

}  // namespace qv
