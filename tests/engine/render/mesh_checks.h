#pragma once
// Geometry checks shared by the mesh tests: welding corners by position,
// finding edges without a partner running the other way, enclosed volume.

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/mesh_data.h"

namespace qv::meshcheck {

// One id per vertex; vertices closer than `tolerance` share an id, so that
// seams and hard edges (split vertices) count as joined.
inline std::vector<std::uint32_t> WeldPositions(const MeshData& mesh, float tolerance = 1e-5f) {
  std::map<std::tuple<long, long, long>, std::vector<std::uint32_t>> cells;
  std::vector<Vec3> welded;
  std::vector<std::uint32_t> ids;
  auto cellOf = [&](const Vec3& p) {
    return std::tuple<long, long, long>(std::lround(p.x / tolerance / 4), std::lround(p.y / tolerance / 4),
                                        std::lround(p.z / tolerance / 4));
  };
  for (const Vertex& vertex : mesh.vertices) {
    const auto [cx, cy, cz] = cellOf(vertex.position);
    std::int64_t found = -1;
    for (long dx = -1; dx <= 1 && found < 0; ++dx) {
      for (long dy = -1; dy <= 1 && found < 0; ++dy) {
        for (long dz = -1; dz <= 1 && found < 0; ++dz) {
          auto cell = cells.find({cx + dx, cy + dy, cz + dz});
          if (cell == cells.end()) continue;
          for (std::uint32_t id : cell->second) {
            if (glm::distance(welded[id], vertex.position) <= tolerance) {
              found = id;
              break;
            }
          }
        }
      }
    }
    if (found < 0) {
      found = static_cast<std::int64_t>(welded.size());
      welded.push_back(vertex.position);
      cells[{cx, cy, cz}].push_back(static_cast<std::uint32_t>(found));
    }
    ids.push_back(static_cast<std::uint32_t>(found));
  }
  return ids;
}

// Directed edges (as pairs of vertex indices into the mesh) that have no
// partner edge running the other way. A closed, consistently wound surface
// has none.
inline std::vector<std::pair<std::uint32_t, std::uint32_t>> UnpairedEdges(const MeshData& mesh) {
  const std::vector<std::uint32_t> ids = WeldPositions(mesh);
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> balance;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<std::uint32_t, std::uint32_t>> example;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t from = mesh.indices[t + k], to = mesh.indices[t + (k + 1) % 3];
      const std::uint32_t a = ids[from], b = ids[to];
      if (a < b) {
        ++balance[{a, b}];
        example[{a, b}] = {from, to};
      } else {
        --balance[{b, a}];
        example[{b, a}] = {from, to};
      }
    }
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> unpaired;
  for (const auto& [edge, count] : balance) {
    if (count != 0) unpaired.push_back(example[edge]);
  }
  return unpaired;
}

// Volume inside a closed mesh; positive when its faces wind counter-clockwise
// seen from outside.
inline double EnclosedVolume(const MeshData& mesh) {
  double volume = 0;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::dvec3 a(mesh.vertices[mesh.indices[t]].position);
    const glm::dvec3 b(mesh.vertices[mesh.indices[t + 1]].position);
    const glm::dvec3 c(mesh.vertices[mesh.indices[t + 2]].position);
    volume += glm::dot(a, glm::cross(c, b)) / 6.0;
  }
  return volume;
}

inline Vec3 Corner(const MeshData& mesh, std::size_t triangle, int k) {
  return mesh.vertices[mesh.indices[triangle * 3 + k]].position;
}

inline Vec3 TriangleFaceNormal(const MeshData& mesh, std::size_t triangle) {
  return FaceNormal(Corner(mesh, triangle, 0), Corner(mesh, triangle, 1), Corner(mesh, triangle, 2));
}

}  // namespace qv::meshcheck
