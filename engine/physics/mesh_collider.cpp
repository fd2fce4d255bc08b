/*
 * Turns a list of vertices and triangle indices into a Bullet triangle mesh shape. BuildShape
 * scales the vertices as it copies them, skips triangles with bad indices after logging them, and
 * returns null when none are left. The shape it returns carries its own triangle data, so it does
 * not depend on the vectors here afterwards.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv {
namespace {

// Bullet's mesh shape only points at its triangles; this keeps them with it.
struct MeshStorage {
  explicit MeshStorage(std::unique_ptr<btTriangleMesh> m) : mesh(std::move(m)) {}
  std::unique_ptr<btTriangleMesh> mesh;
};

// The storage must be the first base: bases are built in order and destroyed in reverse, so the
// mesh exists before Bullet's shape reads it and outlives it.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
      : MeshStorage(std::move(m)), btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

void MeshCollider::DeclareFields(FieldList& fields) {
  Collider::DeclareFields(fields);
  fields.Add("vertices", vertices);
  fields.Add("indices", indices);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) const {
  const std::string where = "mesh collider on \"" + gameObject().name() + "\": ";
  if (indices.size() % 3 != 0) {
    Log::Error(where + "index count " + std::to_string(indices.size()) + " is not a multiple of 3");
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  const int count = static_cast<int>(vertices.size());
  // Leftover indices are ignored: 7 of them give triangles at 0 and 3, and the last is dropped.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    btVector3 corner[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const int index = indices[i + static_cast<std::size_t>(k)];
      if (index < 0 || index >= count) {
        Log::Error(where + "index " + std::to_string(index) + " at " + std::to_string(i + k) +
                   " is outside the " + std::to_string(count) + " vertices");
        valid = false;
        break;
      }
      const Vec3 p = vertices[static_cast<std::size_t>(index)] * scale;
      corner[k] = btVector3(p.x, p.y, p.z);
    }
    if (valid) mesh->addTriangle(corner[0], corner[1], corner[2], true);
  }
  if (mesh->getNumTriangles() == 0) {
    Log::Error(where + "has no valid triangles");
    return nullptr;
  }
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace qv
