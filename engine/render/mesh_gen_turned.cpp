// Props turned on the lathe: bollards, barrels and floor buttons.

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv {
namespace {

using meshparts::ProfilePoint;

// Repeats the last point with another normal and colour: a sharp edge or a
// change of paint without a gap in the surface.
void Crease(std::vector<ProfilePoint>& profile, Vec2 normal, const Color& color) {
  ProfilePoint point = profile.back();
  point.normal = normal;
  point.color = color;
  profile.push_back(point);
}

// A barrel's staves bulge: widest at the middle, `end` at top and bottom.
struct Bulge {
  float end, middle, halfHeight;

  // A parabola in y: with end 0.88 and middle 0.95, the radius halfway up the upper half is 0.88 +
  // 0.07 * 0.75 = 0.9325.
  float RadiusAt(float y) const { return end + (middle - end) * (1 - (y / halfHeight) * (y / halfHeight)); }
  ProfilePoint At(float y, const Color& color) const {
    // The change of radius with height. It is negative above the middle, so the normal (1, -slope)
    // tilts upwards there and downwards below.
    const float slope = (middle - end) * -2 * y / (halfHeight * halfHeight);
    return {RadiusAt(y), y, glm::normalize(Vec2(1, -slope)), color};
  }
};

// A raised hoop around the body between heights `top` and `bottom`.
void AddHoop(std::vector<ProfilePoint>& profile, const Bulge& body, float radius, float top, float bottom,
             const Color& paint, const Color& hoop) {
  profile.push_back(body.At(top, paint));
  Crease(profile, {0, 1}, hoop);
  profile.push_back({radius, top, {0, 1}, hoop});
  Crease(profile, {1, 0}, hoop);
  profile.push_back({radius, bottom, {1, 0}, hoop});
  Crease(profile, {0, -1}, hoop);
  profile.push_back({body.RadiusAt(bottom), bottom, {0, -1}, hoop});
  profile.push_back(body.At(bottom, paint));
}

// `from` must be the higher end, since profiles run downwards. Both ends are included, so
// neighbouring pieces repeat their shared point, which adds no faces.
void AddStaves(std::vector<ProfilePoint>& profile, const Bulge& body, float from, float to, int steps,
               const Color& paint) {
  for (int i = 0; i <= steps; ++i)
    profile.push_back(body.At(from + (to - from) * static_cast<float>(i) / steps, paint));
}

}  // namespace

MeshData Bollard(float radius, float height, int segments) {
  // The dome takes `radius`, the gap below it 0.1 and the band 0.2 of the height, so this keeps
  // the band's lower edge above the ground.
  QV_ASSERT(height * 0.7f > radius, "a bollard is taller than its dome and band");
  const Color white = Color::FromHex(0xF2F2EE), red = Color::FromHex(0xE8413A);
  std::vector<ProfilePoint> profile;
  meshparts::AppendArc(profile, {0, height - radius}, radius, 90, 0, 6, white);
  // For height 1 and radius 0.1 the band runs from 0.8 down to 0.6. Unlike a Cylinder, the bollard
  // stands on y = 0.
  const float bandTop = height - radius - 0.1f * height, bandBottom = bandTop - 0.2f * height;
  profile.push_back({radius, bandTop, {1, 0}, white});
  // The normal stays the same and only the colour changes; without the repeated point, white would
  // fade into red along the wall.
  Crease(profile, {1, 0}, red);
  profile.push_back({radius, bandBottom, {1, 0}, red});
  Crease(profile, {1, 0}, white);
  meshparts::AppendWall(profile, {radius, bandBottom}, {radius, 0}, white);
  meshparts::AppendDisc(profile, radius, 0, false, white);
  MeshData mesh;
  meshparts::AddLathe(mesh, profile, segments);
  return meshparts::Finish(std::move(mesh), "Bollard");
}

MeshData Barrel(float radius, float height, int segments) {
  const Color paint = Color::FromHex(0xD83A2E), lid = Color::FromHex(0xB02E25),
              hoop = Color::FromHex(0xFFC83D);
  const float half = height * 0.5f;
  // The body stays inside `radius` even at its widest, so the hoops stand out and set the barrel's
  // full width.
  const Bulge body{radius * 0.88f, radius * 0.95f, half};
  // For height 1 the upper hoop runs from 0.315 down to 0.235, and the lower one mirrors it.
  const float hoopAt = half * 0.55f, hoopHalf = height * 0.04f;
  std::vector<ProfilePoint> profile;
  meshparts::AppendDisc(profile, body.end, half, true, lid);
  Crease(profile, body.At(half, paint).normal, paint);
  AddStaves(profile, body, half, hoopAt + hoopHalf, 2, paint);
  AddHoop(profile, body, radius, hoopAt + hoopHalf, hoopAt - hoopHalf, paint, hoop);
  // The stretch between the hoops is the longest, so it gets more steps to follow the bulge.
  AddStaves(profile, body, hoopAt - hoopHalf, -hoopAt + hoopHalf, 4, paint);
  AddHoop(profile, body, radius, -hoopAt + hoopHalf, -hoopAt - hoopHalf, paint, hoop);
  AddStaves(profile, body, -hoopAt - hoopHalf, -half, 2, paint);
  Crease(profile, {0, -1}, lid);
  meshparts::AppendDisc(profile, body.end, -half, false, lid);
  MeshData mesh;
  meshparts::AddLathe(mesh, profile, segments);
  return meshparts::Finish(std::move(mesh), "Barrel");
}

MeshData Button(float radius, float height, const Color& capColor, int segments) {
  const float baseHeight = height * 0.4f, capRadius = radius * 0.72f;
  std::vector<ProfilePoint> base;
  meshparts::AppendDisc(base, radius * 0.9f, baseHeight, true);
  meshparts::AppendWall(base, {radius * 0.9f, baseHeight}, {radius, baseHeight * 0.6f});
  meshparts::AppendWall(base, {radius, baseHeight * 0.6f}, {radius, 0});
  meshparts::AppendDisc(base, radius, 0, false);
  MeshData mesh;
  meshparts::AddLathe(mesh, base, segments);
  mesh.SetColor(Color::FromHex(0x3A3F47));
  // Index and vertex counts are taken between the two lathes: they mark where the base ends, for
  // the submeshes and for the cap's colour.
  const auto baseIndices = static_cast<std::uint32_t>(mesh.indices.size());
  const std::size_t capStart = mesh.vertices.size();
  // The cap sinks a little into the base so that no gap shows at its foot.
  const float capTop = height, bevel = (height - baseHeight) * 0.25f, capFoot = baseHeight * 0.8f;
  std::vector<ProfilePoint> cap;
  meshparts::AppendDisc(cap, capRadius - bevel, capTop, true);
  meshparts::AppendWall(cap, {capRadius - bevel, capTop}, {capRadius, capTop - bevel});
  meshparts::AppendWall(cap, {capRadius, capTop - bevel}, {capRadius, capFoot});
  meshparts::AppendDisc(cap, capRadius, capFoot, false);
  meshparts::AddLathe(mesh, cap, segments);
  mesh.SetColorFrom(capStart, capColor);
  // The two ranges meet at baseIndices and together cover all the indices, base first and cap
  // second.
  mesh.AddSubmesh(0, baseIndices);
  mesh.AddSubmesh(baseIndices, static_cast<std::uint32_t>(mesh.indices.size()) - baseIndices);
  return meshparts::Finish(std::move(mesh), "Button");
}

}  // namespace qv
