#include "engine/physics/convex_mesh_collider.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <vector>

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
  std::vector<btScalar> points;
  points.reserve(vertices.size() * 3);
  for (const Vec3& v : vertices) {
    const Vec3 p = v * scale;
    points.insert(points.end(), {p.x, p.y, p.z});
  }
  // Bullet keeps a hull's margin outside its points, which would stand the
  // surface proud of the drawn shape: a ramp's edge would be a lip in the
  // road. The points are pulled in by the margin so that the surface the
  // ball touches is the drawn one (thin shapes keep what they can).
  btConvexHullComputer shrunk;
  const btScalar shrinkClamp = 0.25f;
  const bool inset = shrunk.compute(points.data(), 3 * sizeof(btScalar), static_cast<int>(vertices.size()),
                                    hullMargin, shrinkClamp) >= 0 &&
                     shrunk.vertices.size() >= 4;
  auto hull = std::make_unique<btConvexHullShape>();
  if (inset) {
    for (int i = 0; i < shrunk.vertices.size(); ++i) hull->addPoint(shrunk.vertices[i], false);
  } else {
    for (size_t i = 0; i < vertices.size(); ++i) {
      hull->addPoint(btVector3(points[3 * i], points[3 * i + 1], points[3 * i + 2]), false);
    }
  }
  hull->recalcLocalAabb();
  hull->setMargin(hullMargin);
  return hull;
}

}  // namespace qv
