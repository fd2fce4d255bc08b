#include "engine/physics/convex_mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv {

void ConvexMeshCollider::DeclareFields(FieldList& fields) {
  Collider::DeclareFields(fields);
  fields.Add("vertices", vertices);
}

std::unique_ptr<btCollisionShape> ConvexMeshCollider::BuildShape(const Vec3& scale) const {
  if (vertices.size() < 4) {
    Log::Error("convex mesh collider on \"" + gameObject().name() + "\": needs at least 4 vertices, has " +
               std::to_string(vertices.size()));
    return nullptr;
  }
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vec3& v : vertices) {
    const Vec3 p = v * scale;
    hull->addPoint(btVector3(p.x, p.y, p.z), false);
  }
  hull->recalcLocalAabb();
  // The hull's margin lies outside its points; keep it small so it fits.
  hull->setMargin(0.01f);
  return hull;
}

}  // namespace qv
