/*
 * Turns a radius and the object's scale into a Bullet sphere.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace qv {

void SphereCollider::DeclareFields(FieldList& fields) {
  Collider::DeclareFields(fields);
  fields.Add("radius", radius);
}

float SphereCollider::WorldRadius(const Vec3& scale) const {
  // Mirrored axes count by their size: radius 0.5 at scale (-3, 1, 2) gives 1.5.
  const Vec3 s = glm::abs(scale);
  return radius * std::max({s.x, s.y, s.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) const {
  return std::make_unique<btSphereShape>(std::max(WorldRadius(scale), 1e-4f));
}

}  // namespace qv
