#include "game/core/course_piece.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/convex_mesh_collider.h"
#include "engine/render/mesh_gen.h"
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
  static const std::vector<std::string_view> names = {"box", "ramp", "curve"};
  return names;
}

GameObject& AddPart(GameObject& owner, std::string name, const std::string& mesh, const Vec3& size,
                    const std::string& material, const Vec3& at, float radius = 0) {
  GameObject& part = owner.engine().CreateObject(std::move(name), &owner.transform());
  part.transform().SetLocalPosition(at);
  auto* renderer = part.AddComponent<MeshRenderer>(mesh, material);
  renderer->size = size;
  renderer->radius = radius;
  return part;
}

}  // namespace

void CoursePiece::DeclareFields(FieldList& fields) {
  fields.AddEnum("shape", shape, ShapeNames());
  fields.Add("size", size);
  fields.Add("radius", radius);
  fields.Add("topMaterial", topMaterial);
  fields.Add("sideMaterial", sideMaterial);
  fields.Add("trimMaterial", trimMaterial);
  fields.Add("trims", trims);
  fields.Add("friction", friction);
}

void CoursePiece::OnCreate() {
  if (shape == Shape::Ramp) {
    DressRamp();
  } else if (shape == Shape::Curve) {
    DressCurve();
  } else {
    DressBox();
  }
}

bool CoursePiece::Validate(std::string& field, std::string& reason) const {
  if (shape != Shape::Curve || std::abs(radius) > size.x / 2) return true;
  field = "radius";
  reason = "a curve needs a radius larger than half its width (" + std::to_string(size.x / 2) + ")";
  return false;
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

void CoursePiece::DressCurve() {
  if (!(std::abs(radius) > size.x / 2)) return;  // refused by Validate
  GameObject& object = gameObject();
  const float top = size.y / 2;
  const float slab = std::min(topThickness, size.y / 2);
  AddPart(object, "body", "curve", {size.x, size.y - slab, size.z}, sideMaterial, {0, -slab / 2, 0}, radius);
  AddPart(object, "top", "curve", {size.x - 2 * trimWidth, slab, size.z}, topMaterial, {0, top - slab / 2, 0},
          radius);
  if (trims) {
    // Each trim follows its own circle about the same centre.
    for (const float side : {-1.0f, 1.0f}) {
      const float across = side * (size.x - trimWidth) / 2;
      const float trimRadius = radius - across;
      AddPart(object, side < 0 ? "trimLeft" : "trimRight", "curve",
              {trimWidth, trimHeight, size.z * std::abs(trimRadius / radius)}, trimMaterial,
              {across, top + trimHeight / 2 - topThickness, 0}, trimRadius);
    }
  }
  // One hull per step of the arc: each a prism with flat faces, so the road
  // is exactly as drawn and the steps meet without gaps.
  const int steps = CurveSegments(radius, size.z);
  const float w = size.x / 2, h = size.y / 2;
  for (int k = 0; k < steps; ++k) {
    const float from = size.z * static_cast<float>(k) / static_cast<float>(steps);
    const float to = size.z * static_cast<float>(k + 1) / static_cast<float>(steps);
    GameObject& step = object.engine().CreateObject("step" + std::to_string(k + 1), &object.transform());
    step.SetTag(object.tag());
    step.SetLayer(object.layer());
    auto* hull = step.AddComponent<ConvexMeshCollider>();
    for (const float along : {from, to}) {
      for (const float across : {-w, w}) {
        for (const float up : {-h, h}) hull->vertices.push_back(CurvePoint(radius, along, across, up));
      }
    }
    hull->material.friction = friction;
  }
}

std::vector<Vec3> CoursePiece::RampCorners(const Vec3& size) {
  const Vec3 h = size / 2.0f;
  // A wedge: full height at +z, nothing at -z.
  return {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
          {-h.x, h.y, h.z},   {h.x, h.y, h.z}};
}

}  // namespace qv
