// Flat-sided solids: boxes, rounded boxes, ramps, planes and quads.

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv {
namespace {

using meshparts::FaceFrame;

struct BoxFace {
  Vec3 normal;
  Vec3 up;
};

// Tops are seen with +z as their up, so floor textures line up with forward.
constexpr BoxFace boxFaces[] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

float HalfAlong(const Vec3& axis, const Vec3& size) { return std::abs(glm::dot(axis, size)) * 0.5f; }

// Coordinates across one side of a rounded box: tangent spacing over each
// 45° half of a rounded edge gives even angles once bent onto the arc.
std::vector<float> RoundedCoords(float inner, float radius, int steps) {
  std::vector<float> upper;
  for (int k = 0; k <= steps; ++k) {
    upper.push_back(inner + radius * std::tan(0.25f * Pi * static_cast<float>(k) / steps));
  }
  upper.back() = inner + radius;
  std::vector<float> coords;
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) coords.push_back(-*it);
  const std::size_t skip = inner > 0 ? 0 : 1;  // no flat middle: -0 and +0 would coincide
  coords.insert(coords.end(), upper.begin() + static_cast<std::ptrdiff_t>(skip), upper.end());
  return coords;
}

}  // namespace

MeshData Box(const Vec3& size) {
  MeshData mesh;
  for (const BoxFace& side : boxFaces) {
    const FaceFrame face{side.normal * HalfAlong(side.normal, size), side.normal, side.up};
    meshparts::AddGrid(mesh, face, meshparts::EvenSteps(HalfAlong(face.Right(), size), 1),
                       meshparts::EvenSteps(HalfAlong(side.up, size), 1));
  }
  return meshparts::Finish(std::move(mesh), "Box");
}

MeshData RoundedBox(const Vec3& size, float radius, int segments) {
  const Vec3 half = size * 0.5f;
  radius = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
  const Vec3 inner = half - Vec3(radius);
  const int steps = std::max(1, (segments + 1) / 2);
  auto bend = [&](Vec3& position, Vec3& normal) {
    const Vec3 core = glm::clamp(position, -inner, inner);
    const Vec3 offset = position - core;
    if (glm::length(offset) > 1e-7f) normal = glm::normalize(offset);
    position = core + normal * radius;
  };
  MeshData mesh;
  for (const BoxFace& side : boxFaces) {
    const FaceFrame face{side.normal * HalfAlong(side.normal, size), side.normal, side.up};
    const Vec3 right = face.Right();
    meshparts::AddGrid(mesh, face, RoundedCoords(HalfAlong(right, inner * 2.0f), radius, steps),
                       RoundedCoords(HalfAlong(side.up, inner * 2.0f), radius, steps), bend);
  }
  return meshparts::Finish(std::move(mesh), "RoundedBox");
}

MeshData Ramp(const Vec3& size) {
  const float w = size.x * 0.5f, h = size.y * 0.5f, l = size.z * 0.5f;
  const Vec3 frontLeft(-w, -h, -l), frontRight(w, -h, -l), backLeft(-w, -h, l), backRight(w, -h, l);
  const Vec3 topLeft(-w, h, l), topRight(w, h, l);
  MeshData mesh;
  meshparts::AddFlatPolygon(mesh, {frontLeft, backLeft, backRight, frontRight}, Forward);
  meshparts::AddFlatPolygon(mesh, {backLeft, topLeft, topRight, backRight}, Up);
  meshparts::AddFlatPolygon(mesh, {frontLeft, frontRight, topRight, topLeft}, Up);
  meshparts::AddFlatPolygon(mesh, {frontLeft, topLeft, backLeft}, Up);
  meshparts::AddFlatPolygon(mesh, {frontRight, backRight, topRight}, Up);
  return meshparts::Finish(std::move(mesh), "Ramp");
}

MeshData Plane(float width, float length, int columns, int rows) {
  MeshData mesh;
  const FaceFrame face{Vec3(0), Up, Forward};
  meshparts::AddGrid(mesh, face, meshparts::EvenSteps(width * 0.5f, columns),
                     meshparts::EvenSteps(length * 0.5f, rows));
  return meshparts::Finish(std::move(mesh), "Plane");
}

MeshData Quad(float width, float height) {
  MeshData mesh;
  const FaceFrame face{Vec3(0), -Forward, Up};
  meshparts::AddGrid(mesh, face, meshparts::EvenSteps(width * 0.5f, 1),
                     meshparts::EvenSteps(height * 0.5f, 1));
  return meshparts::Finish(std::move(mesh), "Quad");
}

}  // namespace qv
