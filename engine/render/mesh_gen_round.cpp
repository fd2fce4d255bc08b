// Solids of revolution about the y axis, all built from one lathe.

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv {

using meshparts::ProfilePoint;

// Centred on the origin. Caps and wall repeat the rim points with different normals, giving sharp
// rims. v runs over the whole profile: with radius 1 and height 2, the capped wall covers 0.25 to
// 0.75.
MeshData Cylinder(float radius, float height, int segments, bool capped) {
  const float top = height * 0.5f;
  std::vector<ProfilePoint> profile;
  if (capped) meshparts::AppendDisc(profile, radius, top, true);
  meshparts::AppendWall(profile, {radius, top}, {radius, -top});
  if (capped) meshparts::AppendDisc(profile, radius, -top, false);
  MeshData mesh;
  meshparts::AddLathe(mesh, profile, segments);
  return meshparts::Finish(std::move(mesh), capped ? "Cylinder" : "Tube");
}

MeshData Cone(float radius, float height, int segments) {
  const float top = height * 0.5f;
  std::vector<ProfilePoint> profile;
  // Starting at radius 0 makes the tip a pole, with one slanted normal per segment. Radius 3 and
  // height 4 give the profile normal (0.8, 0.6).
  meshparts::AppendWall(profile, {0, top}, {radius, -top});
  meshparts::AppendDisc(profile, radius, -top, false);
  MeshData mesh;
  meshparts::AddLathe(mesh, profile, segments);
  return meshparts::Finish(std::move(mesh), "Cone");
}

MeshData Sphere(float radius, int rings, int segments) {
  // A single ring would run from pole to pole, where AddBand adds no faces.
  QV_ASSERT(rings >= 2, "a sphere needs two rings");
  std::vector<ProfilePoint> profile;
  meshparts::AppendArc(profile, {0, 0}, radius, 90, -90, rings);
  MeshData mesh;
  meshparts::AddLathe(mesh, profile, segments);
  return meshparts::Finish(std::move(mesh), "Sphere");
}

MeshData Ball(float radius, int rings, int segments) {
  MeshData mesh = Sphere(radius, rings, segments);
  const auto count = static_cast<std::uint32_t>(mesh.indices.size());
  // Both submeshes cover the whole index range, so the same triangles can be drawn twice without
  // storing them twice.
  mesh.AddSubmesh(0, count);
  mesh.AddSubmesh(0, count);
  mesh.name = "Ball";
  return mesh;
}

MeshData Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  // Points at or beyond the axis would be snapped to radius 0 and treated as poles.
  QV_ASSERT(minorRadius < majorRadius, "the tube must not cross the axis");
  std::vector<ProfilePoint> profile;
  // Clockwise from the top of the tube: over the outside first, back in through the hole.
  meshparts::AppendArc(profile, {majorRadius, 0}, minorRadius, 90, -270, minorSegments);
  MeshData mesh;
  meshparts::AddLathe(mesh, profile, majorSegments);
  return meshparts::Finish(std::move(mesh), "Torus");
}

MeshData Capsule(float radius, float height, int segments, int capRings) {
  // `height` includes both caps: radius 0.5 and height 2 give 0.5, half the straight part.
  // Anything shorter than the two caps becomes a sphere.
  const float straight = std::max(height - 2 * radius, 0.0f) * 0.5f;
  std::vector<ProfilePoint> profile;
  meshparts::AppendArc(profile, {0, straight}, radius, 90, 0, capRings);
  // The lathe joins the end of the first arc to the start of this one, which forms the straight
  // wall without an AppendWall.
  meshparts::AppendArc(profile, {0, -straight}, radius, 0, -90, capRings);
  MeshData mesh;
  meshparts::AddLathe(mesh, profile, segments);
  return meshparts::Finish(std::move(mesh), "Capsule");
}

}  // namespace qv
