#include "game/core/course_piece.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/convex_mesh_collider.h"
#include "engine/render/mesh_renderer.h"

namespace qv {
namespace {

// The top slab is the upper part of the piece, flush with the collider's top
// so that the ball and its shadow lie on the stone rather than sink into it;
// the body below it is shortened by the slab so that no faces coincide. The
// trims stand proud along the edges.
constexpr float topThickness = 0.02f;
constexpr float trimWidth = 0.08f;
constexpr float trimHeight = 0.06f;

const std::vector<std::string_view>& ShapeNames() {
  static const std::vector<std::string_view> names = {"box", "ramp"};
  return names;
}

GameObject& AddPart(GameObject& owner, std::string name, const std::string& mesh, const Vec3& size,
                    const std::string& material, const Vec3& at) {
  GameObject& part = owner.engine().CreateObject(std::move(name), &owner.transform());
  part.transform().SetLocalPosition(at);
  auto* renderer = part.AddComponent<MeshRenderer>(mesh, material);
  renderer->size = size;
  return part;
}

}  // namespace

void CoursePiece::DeclareFields(FieldList& fields) {
  fields.AddEnum("shape", shape, ShapeNames());
  fields.Add("size", size);
  fields.Add("topMaterial", topMaterial);
  fields.Add("sideMaterial", sideMaterial);
  fields.Add("trimMaterial", trimMaterial);
  fields.Add("trims", trims);
  fields.Add("friction", friction);
}

void CoursePiece::OnCreate() {
  if (shape == Shape::Ramp) {
    DressRamp();
  } else {
    DressBox();
  }
}

void CoursePiece::DressBox() {
  GameObject& object = gameObject();
  auto* collider = object.AddComponent<BoxCollider>();
  collider->size = size;
  collider->material.friction = friction;
  const float top = size.y / 2;
  const float slab = std::min(topThickness, size.y / 2);
  AddPart(object, "body", "box", {size.x, size.y - slab, size.z}, sideMaterial, {0, -slab / 2, 0});
  AddPart(object, "top", "box", {size.x - 2 * trimWidth, slab, size.z}, topMaterial, {0, top - slab / 2, 0});
  if (!trims) return;
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(object, side < 0 ? "trimLeft" : "trimRight", "box", {trimWidth, trimHeight, size.z}, trimMaterial,
            {side * (size.x - trimWidth) / 2, top + trimHeight / 2 - topThickness, 0});
  }
}

void CoursePiece::DressRamp() {
  GameObject& object = gameObject();
  object.AddComponent<MeshRenderer>("ramp", topMaterial)->size = size;
  auto* collider = object.AddComponent<ConvexMeshCollider>();
  collider->vertices = RampCorners(size);
  collider->material.friction = friction;
}

std::vector<Vec3> CoursePiece::RampCorners(const Vec3& size) {
  const Vec3 h = size / 2.0f;
  // A wedge: full height at +z, nothing at -z.
  return {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
          {-h.x, h.y, h.z},   {h.x, h.y, h.z}};
}

}  // namespace qv
