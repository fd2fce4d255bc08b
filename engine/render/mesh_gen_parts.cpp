/*
 * Appends pieces of geometry to a caller's MeshData, counting new indices from the vertices
 * already there so that pieces can be stacked in one mesh. Revolved shapes take two stages: the
 * Append functions extend a profile of radius and height points, then AddLathe turns the points
 * into rings and joins neighbouring rings. Points or rungs repeated in place get vertices but no
 * faces, which lets normals and colours change sharply. Finish comes last, since bounds are taken
 * once the vertices are final.
 */
#include "engine/render/mesh_gen_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace qv::meshparts {

namespace {

// A bent grid cell is not flat: split it along the diagonal that keeps it
// convex, so that rounded shapes stay convex as triangle meshes.
void AddBentQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  const Vec3& pa = mesh.vertices[a].position;
  const Vec3 normal = FaceNormal(pa, mesh.vertices[b].position, mesh.vertices[c].position);
  // With d on or behind the plane of a, b and c, the given order already folds outwards. Otherwise
  // the quad starts one corner later, which keeps the winding but swaps the diagonal.
  if (glm::dot(mesh.vertices[d].position - pa, normal) <= 0) {
    mesh.AddQuad(a, b, c, d);
  } else {
    mesh.AddQuad(b, c, d, a);
  }
}

}  // namespace

void AddGrid(MeshData& mesh, const FaceFrame& face, const std::vector<float>& rightCoords,
             const std::vector<float>& upCoords, const PointMap& map) {
  QV_ASSERT(rightCoords.size() >= 2 && upCoords.size() >= 2, "a grid needs two coordinates each way");
  const Vec3 right = face.Right();
  // UVs divide by width and height, so the first and last coordinate each way must differ.
  const float left = rightCoords.front(), width = rightCoords.back() - left;
  const float top = upCoords.back(), height = top - upCoords.front();
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  const auto columns = static_cast<std::uint32_t>(rightCoords.size());
  // Rows from the top down so that v grows downwards.
  for (auto row = upCoords.rbegin(); row != upCoords.rend(); ++row) {
    for (float across : rightCoords) {
      Vec3 position = face.center + right * across + face.up * *row;
      Vec3 normal = face.normal;
      // The map changes only position and normal; the UVs still come from the flat coordinates, so
      // a bent face keeps its even texture layout.
      if (map) map(position, normal);
      mesh.AddVertex(position, normal, Vec2((across - left) / width, (top - *row) / height));
    }
  }
  const auto rows = static_cast<std::uint32_t>(upCoords.size());
  for (std::uint32_t r = 0; r + 1 < rows; ++r) {
    for (std::uint32_t c = 0; c + 1 < columns; ++c) {
      // With first = 10 and 3 columns, the cell r = 0, c = 1 has topLeft 11 and bottomLeft 14,
      // giving the quad 14, 15, 12, 11: counter-clockwise from outside.
      const std::uint32_t topLeft = first + r * columns + c;
      const std::uint32_t bottomLeft = topLeft + columns;
      AddBentQuad(mesh, bottomLeft, bottomLeft + 1, topLeft + 1, topLeft);
    }
  }
}

// Returns steps + 1 values, both ends included: half = 1 and steps = 4 give -1, -0.5, 0, 0.5, 1.
std::vector<float> EvenSteps(float half, int steps) {
  QV_ASSERT(steps >= 1, "at least one step");
  std::vector<float> coords;
  for (int i = 0; i <= steps; ++i) coords.push_back(-half + 2 * half * static_cast<float>(i) / steps);
  return coords;
}

void AddFlatPolygon(MeshData& mesh, const std::vector<Vec3>& corners, const Vec3& up, const Color& color) {
  QV_ASSERT(corners.size() >= 3, "a polygon needs three corners");
  const Vec3 normal = FaceNormal(corners[0], corners[1], corners[2]);
  // `up` may lean out of the polygon's plane, as faceUp is rebuilt at right angles to the normal,
  // but it must not be parallel to the normal or the cross product has no direction.
  const Vec3 right = glm::normalize(glm::cross(up, -normal));
  const Vec3 faceUp = glm::cross(-normal, right);
  Vec2 low(1e30f), high(-1e30f);
  for (const Vec3& corner : corners) {
    const Vec2 planar(glm::dot(corner, right), glm::dot(corner, faceUp));
    low = glm::min(low, planar);
    high = glm::max(high, planar);
  }
  // The floor keeps the UV division finite when the corners have no spread along one axis.
  const Vec2 extent = glm::max(high - low, Vec2(1e-6f));
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Vec3& corner : corners) {
    const Vec2 planar(glm::dot(corner, right), glm::dot(corner, faceUp));
    mesh.AddVertex(corner, normal, Vec2((planar.x - low.x) / extent.x, (high.y - planar.y) / extent.y),
                   color);
  }
  // A fan from corner 0, which covers the outline correctly only while it is convex: five corners
  // give (0,1,2), (0,2,3), (0,3,4).
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) mesh.AddTriangle(first, first + i, first + i + 1);
}

namespace {

// Serves positions and normals alike: for a normal, `radius` is its radial part and `height` its y
// part.
Vec3 AroundY(float radius, float height, float angle) {
  return Vec3(radius * std::cos(angle), height, radius * std::sin(angle));
}

// One ring of lathe vertices; a pole gets one vertex per segment, placed in
// the middle of its segment's u range so that pole triangles are not sheared.
std::uint32_t AddRing(MeshData& mesh, const ProfilePoint& point, float v, int segments) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  const bool pole = point.radius <= 0;
  // With 4 segments an ordinary ring has 5 vertices at u = 0, 0.25, 0.5, 0.75, 1, while a pole has
  // 4 at u = 0.125, 0.375, 0.625, 0.875. AddBand relies on these counts.
  const int count = pole ? segments : segments + 1;
  for (int j = 0; j < count; ++j) {
    const float u = (static_cast<float>(j) + (pole ? 0.5f : 0.0f)) / segments;
    // The seam column repeats column 0 exactly so that the surface closes.
    const float angle = 2 * Pi * (pole ? u : static_cast<float>(j % segments) / segments);
    const Vec3 normal = glm::normalize(AroundY(point.normal.x, point.normal.y, angle));
    mesh.AddVertex(AroundY(std::max(point.radius, 0.0f), point.height, angle), normal, Vec2(u, v),
                   point.color);
  }
  return first;
}

void AddBand(MeshData& mesh, std::uint32_t upper, bool upperPole, std::uint32_t lower, bool lowerPole,
             int segments) {
  for (int j = 0; j < segments; ++j) {
    const auto s = static_cast<std::uint32_t>(j);
    // Two poles span only a piece of the axis, which has no area to cover.
    if (upperPole && lowerPole) return;
    if (upperPole) {
      mesh.AddTriangle(upper + s, lower + s, lower + s + 1);
    } else if (lowerPole) {
      mesh.AddTriangle(upper + s, lower + s, upper + s + 1);
    } else {
      mesh.AddQuad(upper + s, lower + s, lower + s + 1, upper + s + 1);
    }
  }
}

}  // namespace

void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  QV_ASSERT(profile.size() >= 2 && segments >= 3, "a lathe needs two profile points and three segments");
  // The full length is needed before the first ring, because v is the share of it travelled so
  // far. At least two points must differ, or that share has no value.
  float length = 0;
  for (std::size_t i = 1; i < profile.size(); ++i) {
    length += glm::distance(Vec2(profile[i].radius, profile[i].height),
                            Vec2(profile[i - 1].radius, profile[i - 1].height));
  }
  float travelled = 0;
  std::uint32_t previous = AddRing(mesh, profile[0], 0, segments);
  for (std::size_t i = 1; i < profile.size(); ++i) {
    const Vec2 from(profile[i - 1].radius, profile[i - 1].height), to(profile[i].radius, profile[i].height);
    const Vec2 along = to - from;
    travelled += glm::length(along);
    const std::uint32_t ring = AddRing(mesh, profile[i], travelled / length, segments);
    if (glm::length(along) > 1e-6f) {
      // Travelling straight down, along = (0, -2) gives the outward direction (2, 0). The two
      // normals are summed, so one alone may lean away as long as the pair points outwards.
      QV_ASSERT(glm::dot(profile[i].normal + profile[i - 1].normal, Vec2(-along.y, along.x)) > 0,
                "profile normals must lie on the right of its direction of travel");
      AddBand(mesh, previous, profile[i - 1].radius <= 0, ring, profile[i].radius <= 0, segments);
    }
    // Moves on even when no band was added, so the next band starts from the repeated point's new
    // normal and colour.
    previous = ring;
  }
}

// The point order follows the facing, centre to rim for up and rim to centre for down, to keep the
// outside on the right of travel as AddLathe demands.
void AppendDisc(std::vector<ProfilePoint>& profile, float radius, float height, bool facingUp,
                const Color& color) {
  const Vec2 normal(0, facingUp ? 1.0f : -1.0f);
  if (facingUp) {
    profile.push_back({0, height, normal, color});
    profile.push_back({radius, height, normal, color});
  } else {
    profile.push_back({radius, height, normal, color});
    profile.push_back({0, height, normal, color});
  }
}

// The ends must differ, since their direction is normalised. Both points share one normal, so the
// wall shades flat along the profile and meets its neighbours at a sharp edge.
void AppendWall(std::vector<ProfilePoint>& profile, Vec2 from, Vec2 to, const Color& color) {
  const Vec2 along = glm::normalize(to - from);
  const Vec2 normal(-along.y, along.x);
  profile.push_back({from.x, from.y, normal, color});
  profile.push_back({to.x, to.y, normal, color});
}

void AppendArc(std::vector<ProfilePoint>& profile, Vec2 center, float radius, float fromDegrees,
               float toDegrees, int steps, const Color& color) {
  // Swept clockwise the outside is away from the centre; anticlockwise it is a hollow.
  const float side = toDegrees < fromDegrees ? 1.0f : -1.0f;
  for (int i = 0; i <= steps; ++i) {
    const float angle = Deg2Rad * (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps);
    const Vec2 direction(std::cos(angle), std::sin(angle));
    const Vec2 point = center + direction * radius;
    // The cosine of 90 degrees is not exactly 0 in floating point; snapping tiny or negative radii
    // to 0 lets AddRing recognise the pole.
    profile.push_back({point.x < 1e-6f ? 0.0f : point.x, point.y, direction * side, color});
  }
}

namespace {

bool SameRung(const RibbonPoint& a, const RibbonPoint& b) {
  return glm::distance(a.first, b.first) < 1e-6f && glm::distance(a.second, b.second) < 1e-6f;
}

// True when the quads run first, second, next second, next first around the normal.
bool FirstEdgeLeads(const std::vector<RibbonPoint>& rungs) {
  for (std::size_t k = 0; k + 1 < rungs.size(); ++k) {
    // Coincident rungs span no area and so have no usable face normal; the first pair that differs
    // decides the winding of the whole ribbon.
    if (SameRung(rungs[k], rungs[k + 1])) continue;
    const Vec3 normal = FaceNormal(rungs[k].first, rungs[k].second, rungs[k + 1].second);
    return glm::dot(normal, rungs[k].normal) >= 0;
  }
  return true;
}

}  // namespace

void AddRibbon(MeshData& mesh, const std::vector<RibbonPoint>& rungs) {
  const bool firstLeads = FirstEdgeLeads(rungs);
  const auto start = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const RibbonPoint& rung : rungs) {
    const Vec3& a = firstLeads ? rung.first : rung.second;
    const Vec3& b = firstLeads ? rung.second : rung.first;
    mesh.AddVertex(a, rung.normal, Vec2(rung.along, 0), rung.color);
    // Rungs repeated in place also store their two vertices, so rung k starts at start + 2 * k
    // whatever faces are skipped.
    mesh.AddVertex(b, rung.normal, Vec2(rung.along, 1), rung.color);
  }
  for (std::uint32_t k = 0; k + 1 < rungs.size(); ++k) {
    if (SameRung(rungs[k], rungs[k + 1])) continue;
    const std::uint32_t a = start + 2 * k;
    mesh.AddQuad(a, a + 1, a + 3, a + 2);
  }
}

Mat4 BasisMatrix(const Vec3& origin, const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis) {
  Mat4 m(1.0f);
  // GLM matrices are indexed by column. The axes take w = 0 and the origin w = 1, so only points
  // are shifted by the origin.
  m[0] = Vec4(xAxis, 0);
  m[1] = Vec4(yAxis, 0);
  m[2] = Vec4(zAxis, 0);
  m[3] = Vec4(origin, 1);
  return m;
}

MeshData Finish(MeshData mesh, const char* name) {
  mesh.name = name;
  mesh.RecomputeBounds();
  return mesh;
}

}  // namespace qv::meshparts
