// Flat-sided solids: boxes, rounded boxes, ramps, planes and quads.

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv {
namespace {

using meshparts::FaceFrame;

// `up` must be perpendicular to `normal`; together they fix the face's right-hand direction and so
// which box side each grid axis measures.
struct BoxFace {
  Vec3 normal;
  Vec3 up;
};

// Tops are seen with +z as their up, so floor textures line up with forward.
constexpr BoxFace boxFaces[] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

// Meant for unit axes along x, y or z, where the dot product picks out one side of the box. The
// absolute value lets opposite faces share it: axis (-1, 0, 0) with size (4, 2, 6) gives 2.
float HalfAlong(const Vec3& axis, const Vec3& size) { return std::abs(glm::dot(axis, size)) * 0.5f; }

// Coordinates across one side of a rounded box: tangent spacing over each
// 45° half of a rounded edge gives even angles once bent onto the arc.
std::vector<float> RoundedCoords(float inner, float radius, int steps) {
  std::vector<float> upper;
  for (int k = 0; k <= steps; ++k) {
    // With two steps the offsets are 0, 0.414 and 1 times the radius, which lie at 0°, 22.5° and
    // 45° seen from the centre of the rounding.
    upper.push_back(inner + radius * std::tan(0.25f * Pi * static_cast<float>(k) / steps));
  }
  // Sets the last value without the tangent's rounding error, so that neighbouring faces end on
  // the same edge.
  upper.back() = inner + radius;
  std::vector<float> coords;
  // Walking the upper half backwards and negating it keeps the whole list in rising order.
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) coords.push_back(-*it);
  const std::size_t skip = inner > 0 ? 0 : 1;  // no flat middle: -0 and +0 would coincide
  coords.insert(coords.end(), upper.begin() + static_cast<std::ptrdiff_t>(skip), upper.end());
  return coords;
}

}  // namespace

// Each side is a separate grid pushed out along its normal, so no vertex is shared over an edge
// and the shading stays sharp.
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
  // The lower limit keeps the offset in `bend` from vanishing, as it gives the direction of the
  // normal. std::clamp needs its limits in order, so no side may be shorter than 0.0002.
  radius = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
  const Vec3 inner = half - Vec3(radius);
  // Each rounded edge is shared by two faces, so each face takes half the steps, rounded up: 4
  // gives 2 per face, while 5 gives 3 and so 6 across the edge.
  const int steps = std::max(1, (segments + 1) / 2);
  // Pulls a point of the sharp box onto the rounded one: `core` is the nearest point of the inner
  // box, and the result lies `radius` away from it. For a 2 m cube with radius 0.2, (1, 0.9, 0)
  // has core (0.8, 0.8, 0) and moves to about (0.979, 0.889, 0). Over the flat middle the offset
  // is already straight out, so nothing moves.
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
    // HalfAlong halves what it is given, so the inner half size is doubled first.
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
  // Five faces close the wedge, because the slope starts right at the bottom's front edge and
  // leaves no front wall. The corners of every face run the same way round seen from outside; keep
  // that when changing one.
  meshparts::AddFlatPolygon(mesh, {frontLeft, backLeft, backRight, frontRight}, Forward);
  meshparts::AddFlatPolygon(mesh, {backLeft, topLeft, topRight, backRight}, Up);
  meshparts::AddFlatPolygon(mesh, {frontLeft, frontRight, topRight, topLeft}, Up);
  meshparts::AddFlatPolygon(mesh, {frontLeft, topLeft, backLeft}, Up);
  meshparts::AddFlatPolygon(mesh, {frontRight, backRight, topRight}, Up);
  return meshparts::Finish(std::move(mesh), "Ramp");
}

Vec3 CurvePoint(float radius, float along, float across, float up) {
  const float side = radius < 0 ? -1.0f : 1.0f;
  // Arc length over radius is the angle in radians, so `radius` must not be zero. A radius of 10
  // and 15.708 m along make a quarter turn, ending at (10, 0, 10) and heading along +x; 2 m
  // `across` then leads to (10, 0, 8).
  const float turn = along / std::abs(radius);
  const Vec3 center{radius, 0, 0};
  const Vec3 toCenterLine{-side * std::cos(turn), 0, std::sin(turn)};
  const Vec3 right{std::cos(turn), 0, -side * std::sin(turn)};
  return center + toCenterLine * std::abs(radius) + right * across + Vec3{0, up, 0};
}

int CurveSegments(float radius, float length) {
  constexpr float mostTurnPerStep = glm::radians(7.5f);
  const float turn = std::abs(length / radius);
  // The small subtraction stops rounding from adding a step to an exact fit: 90° takes 12 steps,
  // not 13, while 92° takes 13. Even a slight bend gets two.
  return std::max(2, static_cast<int>(std::ceil(turn / mostTurnPerStep - 1e-4f)));
}

MeshData CurvedBox(float radius, const Vec3& size, int segments) {
  const float w = size.x * 0.5f, h = size.y * 0.5f, length = size.z;
  const float side = radius < 0 ? -1.0f : 1.0f;
  // Keeps the divisions by `segments` below from dividing by zero.
  segments = std::max(1, segments);
  auto at = [&](int step, float across, float up) {
    return CurvePoint(radius, length * static_cast<float>(step) / static_cast<float>(segments), across, up);
  };
  // Must match the `right` direction in CurvePoint, or the side normals would no longer fit the
  // side walls.
  auto rightAt = [&](int step) {
    const float turn = length * static_cast<float>(step) / static_cast<float>(segments) / std::abs(radius);
    return Vec3{std::cos(turn), 0, -side * std::sin(turn)};
  };
  // One ribbon for each long face, so that the normals turn smoothly along the curve but break
  // sharply at the four long edges.
  std::vector<meshparts::RibbonPoint> top, bottom, left, right;
  for (int k = 0; k <= segments; ++k) {
    // Measured on the centre line and used for both edges of a ribbon, so a texture is stretched a
    // little on the outside of the bend and squeezed on the inside.
    const float along = length * static_cast<float>(k) / static_cast<float>(segments);
    const Vec3 outward = rightAt(k);
    top.push_back({at(k, -w, h), at(k, w, h), Up, along});
    bottom.push_back({at(k, -w, -h), at(k, w, -h), -Up, along});
    left.push_back({at(k, -w, -h), at(k, -w, h), -outward, along});
    right.push_back({at(k, w, -h), at(k, w, h), outward, along});
  }
  MeshData mesh;
  for (const auto* face : {&top, &bottom, &left, &right}) meshparts::AddRibbon(mesh, *face);
  // The ends, counter-clockwise seen from outside: from behind the start,
  // and from beyond the end looking back.
  meshparts::AddFlatPolygon(mesh, {at(0, -w, -h), at(0, w, -h), at(0, w, h), at(0, -w, h)}, Up);
  meshparts::AddFlatPolygon(
      mesh, {at(segments, w, -h), at(segments, -w, -h), at(segments, -w, h), at(segments, w, h)}, Up);
  return meshparts::Finish(std::move(mesh), "CurvedBox");
}

MeshData Plane(float width, float length, int columns, int rows) {
  MeshData mesh;
  const FaceFrame face{Vec3(0), Up, Forward};
  // `columns` divide the width and `rows` the length. More cells change only the vertex density,
  // as the surface stays flat.
  meshparts::AddGrid(mesh, face, meshparts::EvenSteps(width * 0.5f, columns),
                     meshparts::EvenSteps(length * 0.5f, rows));
  return meshparts::Finish(std::move(mesh), "Plane");
}

MeshData Quad(float width, float height) {
  MeshData mesh;
  // The normal is -z, so the quad shows its face to a viewer who looks along +z.
  const FaceFrame face{Vec3(0), -Forward, Up};
  meshparts::AddGrid(mesh, face, meshparts::EvenSteps(width * 0.5f, 1),
                     meshparts::EvenSteps(height * 0.5f, 1));
  return meshparts::Finish(std::move(mesh), "Quad");
}

}  // namespace qv
