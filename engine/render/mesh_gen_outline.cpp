// Extruded outlines: the stars, chevrons and fan blades are flat shapes given
// thickness, so they share one triangulation and one extrusion.

#include <cmath>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv::meshparts {
namespace {

// Positive when `b` points counter-clockwise from `a`, negative when clockwise and zero when they
// are parallel.
float Cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

bool InsideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  // Holds only for corners in counter-clockwise order. The comparisons are strict, so a point on
  // an edge or corner counts as outside.
  return Cross2(b - a, p - a) > 0 && Cross2(c - b, p - b) > 0 && Cross2(a - c, p - c) > 0;
}

// `i` is a position in `open`, the corners not yet cut off, and not an index into `outline`.
// Neighbours are looked up there too, so they change as ears are removed.
bool IsEar(const std::vector<Vec2>& outline, const std::vector<std::uint32_t>& open, std::size_t i) {
  const std::size_t n = open.size();
  const Vec2& a = outline[open[(i + n - 1) % n]];
  const Vec2& b = outline[open[i]];
  const Vec2& c = outline[open[(i + 1) % n]];
  // Corners that bend inwards cannot be cut off, and straight ones would give a triangle without
  // area.
  if (Cross2(b - a, c - b) <= 0) return false;
  for (std::size_t k = 0; k < n; ++k) {
    if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
    // Another corner in here means that the cut would run across part of the outline.
    if (InsideTriangle(outline[open[k]], a, b, c)) return false;
  }
  return true;
}

}  // namespace

// Ear clipping: small outlines only (quadratic in the corner count).
std::vector<std::uint32_t> TriangulateOutline(const std::vector<Vec2>& outline) {
  QV_ASSERT(outline.size() >= 3, "an outline needs three corners");
  std::vector<std::uint32_t> open;
  for (std::uint32_t i = 0; i < outline.size(); ++i) open.push_back(i);
  std::vector<std::uint32_t> triangles;
  // Each round cuts off one corner, so n corners end as n - 2 triangles. A convex square 0 1 2 3
  // loses corner 0 as (3, 0, 1) and leaves (1, 2, 3) for the last step.
  while (open.size() > 3) {
    std::size_t ear = 0;
    while (ear < open.size() && !IsEar(outline, open, ear)) ++ear;
    QV_ASSERT(ear < open.size(), "outline must be simple and counter-clockwise");
    if (ear == open.size()) break;
    const std::size_t n = open.size();
    // Previous, ear, next: this order keeps each triangle counter-clockwise like the outline,
    // which AddCap relies on.
    triangles.insert(triangles.end(), {open[(ear + n - 1) % n], open[ear], open[(ear + 1) % n]});
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  triangles.insert(triangles.end(), {open[0], open[1], open[2]});
  return triangles;
}

namespace {

void AddCap(MeshData& mesh, const std::vector<Vec2>& outline, const std::vector<std::uint32_t>& triangles,
            float z, bool front, const Color& color) {
  Vec2 low = outline[0], high = outline[0];
  for (const Vec2& p : outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The floor on the extent avoids a division by zero when all corners share one x or y.
  const Vec2 extent = glm::max(high - low, Vec2(1e-6f));
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Vec2& p : outline) {
    // Seen from behind, right is -x: flip u so that the picture is not mirrored.
    const float u = front ? (p.x - low.x) / extent.x : (high.x - p.x) / extent.x;
    mesh.AddVertex(Vec3(p, z), Vec3(0, 0, front ? -1.0f : 1.0f), Vec2(u, (high.y - p.y) / extent.y), color);
  }
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    if (front) {
      mesh.AddTriangle(first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]);
    } else {
      // The same triangle looks clockwise from behind, so two indices change places to make it
      // face outwards.
      mesh.AddTriangle(first + triangles[i], first + triangles[i + 2], first + triangles[i + 1]);
    }
  }
}

}  // namespace

// The outline lies in x-y and must be counter-clockwise with x to the right and y up; the caps and
// the side normals both depend on it. Neighbouring corners must differ, as each edge is
// normalized.
void AddExtrusion(MeshData& mesh, const std::vector<Vec2>& outline, float depth, const Color& color) {
  const float half = depth * 0.5f;
  const std::vector<std::uint32_t> triangles = TriangulateOutline(outline);
  AddCap(mesh, outline, triangles, -half, true, color);
  AddCap(mesh, outline, triangles, half, false, color);
  // The whole length is needed before the first side is built, so that u can run from 0 to 1 once
  // around. On a 2 by 1 rectangle the first edge of length 2 covers u from 0 to 2 / 6.
  float perimeter = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    perimeter += glm::distance(outline[i], outline[(i + 1) % outline.size()]);
  }
  float travelled = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
    const Vec2 along = glm::normalize(to - from);
    // Turns the edge direction a quarter clockwise, which points out of a counter-clockwise
    // outline: a bottom edge running along +x gets (0, -1, 0).
    const Vec3 normal(along.y, -along.x, 0);
    const float u0 = travelled / perimeter;
    travelled += glm::distance(from, to);
    const float u1 = travelled / perimeter;
    // Each side has four vertices of its own, because its normal differs from those of the caps
    // and of the next side.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.AddVertex(Vec3(from, -half), normal, Vec2(u0, 0), color);
    mesh.AddVertex(Vec3(from, half), normal, Vec2(u0, 1), color);
    mesh.AddVertex(Vec3(to, half), normal, Vec2(u1, 1), color);
    mesh.AddVertex(Vec3(to, -half), normal, Vec2(u1, 0), color);
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
  }
}

}  // namespace qv::meshparts
