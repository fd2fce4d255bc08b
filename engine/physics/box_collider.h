#pragma once
// A box-shaped collider of a given size (full edge lengths) in the object's
// space, scaled with the object. Owned by its object.

#include "engine/physics/collider.h"

namespace qv {

class BoxCollider : public Collider {
  QV_COMPONENT("BoxCollider")
 public:
  void DeclareFields(FieldList& fields) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

  Vec3 size{1, 1, 1};
};

}  // namespace qv
