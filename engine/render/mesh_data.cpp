/*
 * Builds and edits indexed triangle meshes: vertices go in first, then triangles that refer to
 * them, then optional slots over ranges of the index list. Adding vertices leaves the bounds
 * alone, so call RecomputeBounds once they are in and before appending to the mesh; Transform does
 * it by itself. Append moves a copy of the part and shifts its indices past what is already there.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/assert.h"

namespace qv {

bool Bounds::Contains(const Vec3& point, float tolerance) const {
  for (int axis = 0; axis < 3; ++axis) {
    if (point[axis] < min[axis] - tolerance || point[axis] > max[axis] + tolerance) return false;
  }
  return true;
}

// For a = (0, 0, 0), b = (1, 0, 0) and c = (0, 1, 0) the result is (0, 0, -1), towards a viewer
// looking along +z.
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 n = glm::cross(c - a, b - a);
  const float length = glm::length(n);
  if (length <= std::numeric_limits<float>::min()) return Vec3(0);
  return n / length;
}

std::uint32_t MeshData::AddVertex(const Vertex& vertex) {
  vertices.push_back(vertex);
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

std::uint32_t MeshData::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv,
                                  const Color& color) {
  return AddVertex(Vertex{position, normal, uv, color});
}

void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  QV_ASSERT(a < vertices.size() && b < vertices.size() && c < vertices.size(),
            "triangle refers to a vertex not added yet");
  indices.insert(indices.end(), {a, b, c});
}

void MeshData::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

std::vector<Submesh> MeshData::Slots() const {
  if (!submeshes.empty()) return submeshes;
  return {Submesh{0, static_cast<std::uint32_t>(indices.size())}};
}

// The first declared slot ends the implicit one over every index, so triangles outside the
// declared ranges then belong to no slot.
void MeshData::AddSubmesh(std::uint32_t firstIndex, std::uint32_t indexCount) {
  QV_ASSERT(firstIndex % 3 == 0 && indexCount % 3 == 0, "a slot must hold whole triangles");
  QV_ASSERT(firstIndex + indexCount <= indices.size(), "a slot must lie within the index list");
  submeshes.push_back(Submesh{firstIndex, indexCount});
}

void MeshData::Append(const MeshData& other, const Mat4& transform) {
  MeshData moved = other;
  moved.Transform(transform);
  const bool wasEmpty = vertices.empty();
  const auto vertexOffset = static_cast<std::uint32_t>(vertices.size());
  const auto indexOffset = static_cast<std::uint32_t>(indices.size());
  const bool keepSlots = !submeshes.empty() || !other.submeshes.empty();
  // Taken before the indices grow, or the implicit slot would swallow the new triangles.
  std::vector<Submesh> slots = keepSlots ? Slots() : std::vector<Submesh>{};
  if (keepSlots) {
    for (Submesh slot : moved.Slots()) {
      // With 30 indices already here, a slot starting at 6 moves to 36.
      slot.firstIndex += indexOffset;
      slots.push_back(slot);
    }
  }
  vertices.insert(vertices.end(), moved.vertices.begin(), moved.vertices.end());
  for (std::uint32_t index : moved.indices) indices.push_back(index + vertexOffset);
  submeshes = std::move(slots);
  // An empty mesh's zero box would drag the origin into the result, so the part's bounds replace
  // it.
  if (wasEmpty) {
    bounds = moved.bounds;
  } else if (!moved.vertices.empty()) {
    bounds.min = glm::min(bounds.min, moved.bounds.min);
    bounds.max = glm::max(bounds.max, moved.bounds.max);
  }
}

void MeshData::Transform(const Mat4& transform) {
  const glm::mat3 linear(transform);
  // Keeps normals perpendicular to their faces under uneven scaling: doubling x turns (1, 1, 0)
  // into (0.5, 1, 0) before normalising.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  for (Vertex& vertex : vertices) {
    vertex.position = Vec3(transform * Vec4(vertex.position, 1.0f));
    const Vec3 normal = normalMatrix * vertex.normal;
    const float length = glm::length(normal);
    // A zero normal stays as it was instead of being divided by zero.
    if (length > 0) vertex.normal = normal / length;
  }
  // A mirror turns counter-clockwise into clockwise; swap two corners back.
  if (glm::determinant(linear) < 0) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  }
  RecomputeBounds();
}

void MeshData::RecomputeBounds() {
  if (vertices.empty()) {
    bounds = Bounds{};
    return;
  }
  bounds.min = bounds.max = vertices.front().position;
  for (const Vertex& vertex : vertices) {
    bounds.min = glm::min(bounds.min, vertex.position);
    bounds.max = glm::max(bounds.max, vertex.position);
  }
}

void MeshData::SetColor(const Color& color) { SetColorFrom(0, color); }

// Note vertices.size() before adding a part and pass it here; a value at or past the end changes
// nothing.
void MeshData::SetColorFrom(std::size_t firstVertex, const Color& color) {
  for (std::size_t i = firstVertex; i < vertices.size(); ++i) vertices[i].color = color;
}

}  // namespace qv
