/*
 * Builds a Bullet capsule at the object's scale from a radius, a full height and an axis; a height
 * too short for both ends leaves a sphere.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace qv {

void CapsuleCollider::DeclareFields(FieldList& fields) {
  Collider::DeclareFields(fields);
  fields.Add("radius", radius);
  fields.Add("height", height);
  fields.Add("direction", direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  const int axis = std::clamp(direction, 0, 2);
  const float along = s[axis];
  // A capsule stays round, so the larger cross scale wins: defaults at scale (1, 2, 3) give r 1.5
  // and straight 1.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::max(radius * across, 1e-4f);
  // Bullet measures the straight part only.
  const float straight = std::max(height * along - 2 * r, 0.0f);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace qv
