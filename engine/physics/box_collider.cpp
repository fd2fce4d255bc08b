#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace qv {

void BoxCollider::DeclareFields(FieldList& fields) {
  Collider::DeclareFields(fields);
  fields.Add("size", size);
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) const {
  const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps the margin inside the box; thin boxes need a thin margin.
  box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
  return box;
}

}  // namespace qv
