// The ball collection as it is drawn: no two of the scene's meshes share a
// face (the same plane, facing the same way, overlapping), which the depth
// test cannot order and which then flickers in stripes, as the ball stand's
// top once did against its rim.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/mesh_recipe.h"
#include "shop_fixture.h"

namespace qv::testing {
namespace {

struct Face {
  const MeshRenderer* owner;
  Vec3 corner[3];
  Vec3 normal;
  float offset;  // along the normal
};

std::vector<Face> WorldFaces(const MeshRenderer& renderer) {
  std::string error;
  const std::optional<MeshData> mesh = BuildMesh(renderer.Recipe(), error);
  std::vector<Face> faces;
  if (!mesh) return faces;
  const Mat4 place = renderer.transform().LocalToWorld();
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    Face face{&renderer, {}, {}, 0};
    for (int k = 0; k < 3; ++k) face.corner[k] = Vec3(place * Vec4(mesh->vertices[mesh->indices[i + k]].position, 1));
    const Vec3 cross = glm::cross(face.corner[1] - face.corner[0], face.corner[2] - face.corner[0]);
    if (glm::length(cross) < 1e-8f) continue;
    face.normal = glm::normalize(cross);
    face.offset = glm::dot(face.normal, face.corner[0]);
    faces.push_back(face);
  }
  return faces;
}

// Area shared by two triangles of one plane: one clipped by the other.
float SharedArea(const Face& a, const Face& b) {
  const Vec3 u = glm::normalize(a.corner[1] - a.corner[0]);
  const Vec3 v = glm::cross(a.normal, u);
  const auto flat = [&](const Vec3& p) { return Vec2(glm::dot(p, u), glm::dot(p, v)); };
  std::vector<Vec2> shape;
  for (const Vec3& p : b.corner) shape.push_back(flat(p));
  Vec2 clip[3];
  for (int k = 0; k < 3; ++k) clip[k] = flat(a.corner[k]);
  const auto side = [](Vec2 from, Vec2 to, Vec2 p) {
    return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
  };
  const float turn = side(clip[0], clip[1], clip[2]) > 0 ? 1.0f : -1.0f;
  for (int e = 0; e < 3 && !shape.empty(); ++e) {
    const Vec2 from = clip[e], to = clip[(e + 1) % 3];
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < shape.size(); ++i) {
      const Vec2 p = shape[i], q = shape[(i + 1) % shape.size()];
      const float sp = side(from, to, p) * turn, sq = side(from, to, q) * turn;
      if (sp >= 0) kept.push_back(p);
      if ((sp >= 0) != (sq >= 0)) kept.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    shape = std::move(kept);
  }
  float area = 0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const Vec2 p = shape[i], q = shape[(i + 1) % shape.size()];
    area += p.x * q.y - q.x * p.y;
  }
  return std::abs(area) / 2;
}

// Pairs of renderers with a shared face: faces whose normals agree and whose
// planes lie within a tenth of a millimetre.
std::set<std::string> SharedFaces(const std::vector<Face>& faces) {
  std::map<std::tuple<int, int, int>, std::vector<const Face*>> byFacing;
  for (const Face& face : faces) {
    const auto rounded = [](float x) { return static_cast<int>(std::lround(x * 50)); };
    byFacing[{rounded(face.normal.x), rounded(face.normal.y), rounded(face.normal.z)}].push_back(&face);
  }
  std::set<std::string> found;
  for (auto& [facing, group] : byFacing) {
    std::sort(group.begin(), group.end(), [](const Face* a, const Face* b) { return a->offset < b->offset; });
    for (std::size_t i = 0; i < group.size(); ++i) {
      for (std::size_t j = i + 1; j < group.size() && group[j]->offset - group[i]->offset < 1e-4f; ++j) {
        const Face& a = *group[i];
        const Face& b = *group[j];
        if (a.owner == b.owner || glm::dot(a.normal, b.normal) < 0.9999f) continue;
        // Faces that only meet along an edge share no area worth a flicker.
        if (SharedArea(a, b) < 1e-4f) continue;
        std::string first = a.owner->gameObject().name(), second = b.owner->gameObject().name();
        if (second < first) std::swap(first, second);
        found.insert(first + " and " + second);
      }
    }
  }
  return found;
}

class ShopLook : public ShopTest {};

TEST_F(ShopLook, NoTwoMeshesOfTheCollectionShareAFace) {
  SetCoins(100);
  EnterIdleMenu();
  OpenShop();
  std::vector<Face> faces;
  bool standSeen = false;
  for (GameObject* object : engine->LiveObjects()) {
    const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
    if (!renderer || !renderer->enabled() || !object->activeInHierarchy()) continue;
    standSeen = standSeen || object->name() == "ballStand";
    const std::vector<Face> own = WorldFaces(*renderer);
    faces.insert(faces.end(), own.begin(), own.end());
  }
  ASSERT_TRUE(standSeen);
  for (const std::string& pair : SharedFaces(faces)) ADD_FAILURE() << pair << " share a face";
}

}  // namespace
}  // namespace qv::testing
