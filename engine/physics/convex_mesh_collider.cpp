#include "engine/physics/convex_mesh_collider.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv {

void ConvexMeshCollider::DeclareFields(FieldList& fields) {
  Collider::DeclareFields(fields);
  fields.Add("vertices", vertices);
}

namespace {

// The points of a hull, pulled in by its margin where they can be.
std::vector<btVector3> HullPoints(const std::vector<btScalar>& points) {
  const int count = static_cast<int>(points.size() / 3);
  // Bullet keeps a hull's margin outside its points, which would stand the
  // surface proud of the drawn shape: a ramp's edge would be a lip in the
  // road. The points are pulled in by the margin so that the surface the
  // ball touches is the drawn one (thin shapes keep what they can).
  btConvexHullComputer shrunk;
  const btScalar shrinkClamp = 0.25f;
  const bool inset = shrunk.compute(points.data(), 3 * sizeof(btScalar), count, ConvexMeshCollider::hullMargin,
                                    shrinkClamp) >= 0 &&
                     shrunk.vertices.size() >= 4;
  std::vector<btVector3> hull;
  if (inset) {
    for (int i = 0; i < shrunk.vertices.size(); ++i) hull.push_back(shrunk.vertices[i]);
  } else {
    for (int i = 0; i < count; ++i) hull.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
  }
  return hull;
}

// Working out a hull was half the cost of opening a level, and the same
// pieces come back in every level and at every restart: each hull is worked
// out once, keyed by the exact bits of its scaled points.
const std::vector<btVector3>& KnownHull(const std::vector<btScalar>& points) {
  static std::map<std::string, std::vector<btVector3>> known;
  std::string key(points.size() * sizeof(btScalar), '\0');
  std::memcpy(key.data(), points.data(), key.size());
  auto it = known.find(key);
  if (it == known.end()) it = known.emplace(std::move(key), HullPoints(points)).first;
  return it->second;
}

}  // namespace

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
  auto hull = std::make_unique<btConvexHullShape>();
  for (const btVector3& point : KnownHull(points)) hull->addPoint(point, false);
  hull->recalcLocalAabb();
  hull->setMargin(hullMargin);
  return hull;
}

}  // namespace qv
