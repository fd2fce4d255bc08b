#pragma once
// CPU-side triangle meshes: what the mesh generators build and the renderer
// uploads. Plain data owned by whoever holds the MeshData value.
//
// Winding rule: seen from outside, the three corners of a front face run
// counter-clockwise. The world frame is left-handed (x right, y up,
// z forward), so with left-handed view and projection matrices front faces
// are counter-clockwise on screen and OpenGL's default glFrontFace(GL_CCW)
// with back-face culling is right. In coordinates this means the outward
// normal of triangle (a, b, c) is cross(c - a, b - a): use FaceNormal rather
// than writing the cross product by hand.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace qv {

// One corner as the renderer uploads it.
struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  // Texture coordinates: u to the right and v downwards as seen from outside,
  // so that v = 0 is the first (top) row of an Bitmap.
  Vec2 uv{0, 0};
  Color color{};
};

// Axis-aligned box in the mesh's own space.
struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  bool Contains(const Vec3& point, float tolerance = 0) const;
};

// A range of the index list drawn with one material slot.
struct Submesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Outward normal of triangle (a, b, c) under the winding rule above; zero for
// a degenerate triangle.
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c);

// A named triangle mesh with its bounds and material slots; a plain value,
// copied or moved freely, owned by whoever holds it.
struct MeshData {
  std::string name;
  std::vector<Vertex> vertices;
  // Triangle list, three indices per triangle.
  std::vector<std::uint32_t> indices;
  Bounds bounds;
  // Material slots. Empty means one slot over every index. Ranges may overlap:
  // a second slot over the same triangles draws them again with its material
  // (the shine layer of the balls).
  std::vector<Submesh> submeshes;

  std::uint32_t AddVertex(const Vertex& vertex);
  std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv,
                          const Color& color = Color());
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Corners in counter-clockwise order seen from outside.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

  std::size_t TriangleCount() const { return indices.size() / 3; }
  // The slots in effect: the declared ones, or one over every index.
  std::vector<Submesh> Slots() const;
  void AddSubmesh(std::uint32_t firstIndex, std::uint32_t indexCount);

  // Adds `other` moved by `transform`. Slots are kept apart only when either
  // mesh declares some; two plain meshes stay one slot. The bounds grow to
  // cover the part, so they must be up to date beforehand.
  void Append(const MeshData& other, const Mat4& transform = Mat4(1.0f));
  // Moves every vertex; normals follow the inverse transpose, and a mirroring
  // transform reverses the triangles so that the winding rule still holds.
  void Transform(const Mat4& transform);
  void RecomputeBounds();
  void SetColor(const Color& color);
  // Colours the vertices from `firstVertex` to the end, for tinting the part
  // just added.
  void SetColorFrom(std::size_t firstVertex, const Color& color);
};

}  // namespace qv
