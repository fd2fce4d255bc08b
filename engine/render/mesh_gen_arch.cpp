// Arch-shaped pieces: the finish arch and the horseshoe magnet, both a
// square section swept along two posts and a half circle.

#include <cmath>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv {
namespace {

// A point of the arch's centre line in the x-y plane, with the side facing
// away from the arch's middle and the distance travelled so far.
struct PathPoint {
  Vec2 position;
  Vec2 outward;
  float along = 0;
  Color color{};
};

class ArchPath {
 public:
  ArchPath(float width, float height, float thickness, int segments) {
    const float radius = (width - thickness) * 0.5f;
    const float shoulder = height - thickness * 0.5f - radius;
    QV_ASSERT(radius > 0 && shoulder >= 0, "the arch must be wider than thick and taller than round");
    Add({-radius, 0}, {-1, 0});
    for (int i = 0; i <= segments; ++i) {
      const float angle = Pi * (1 - static_cast<float>(i) / segments);
      const Vec2 outward(std::cos(angle), std::sin(angle));
      Add(Vec2(0, shoulder) + outward * radius, outward);
    }
    Add({radius, 0}, {1, 0});
  }

  std::vector<PathPoint>& Points() { return points; }

  // Paints everything from `fraction` of the path's length onwards, with a
  // repeated point where the colour changes so that the edge stays sharp.
  void PaintFrom(float fraction, const Color& color) {
    const float at = fraction * points.back().along;
    std::size_t next = 1;
    while (next + 1 < points.size() && points[next].along < at) ++next;
    const PathPoint& before = points[next - 1];
    const PathPoint& after = points[next];
    const float t = (at - before.along) / (after.along - before.along);
    PathPoint split{glm::mix(before.position, after.position, t),
                    glm::normalize(glm::mix(before.outward, after.outward, t)), at, before.color};
    PathPoint painted = split;
    painted.color = color;
    for (std::size_t k = next; k < points.size(); ++k) points[k].color = color;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(next), {split, painted});
  }

 private:
  void Add(Vec2 position, Vec2 outward) {
    const float along =
        points.empty() ? 0 : points.back().along + glm::distance(points.back().position, position);
    if (!points.empty() && along - points.back().along < 1e-6f) return;
    points.push_back({position, outward, along, Color()});
  }

  std::vector<PathPoint> points;
};

// Corners of the section at one path point: outer/inner, front (-z)/back.
struct Section {
  Vec3 outerFront, outerBack, innerFront, innerBack;
};

Section SectionAt(const PathPoint& point, float thickness, float depth) {
  const Vec2 outer = point.position + point.outward * (thickness * 0.5f);
  const Vec2 inner = point.position - point.outward * (thickness * 0.5f);
  const float front = -depth * 0.5f, back = depth * 0.5f;
  return {Vec3(outer, front), Vec3(outer, back), Vec3(inner, front), Vec3(inner, back)};
}

// One long face of the sweep, from edge `first` to edge `second` of each section.
void AddSweepFace(MeshData& mesh, const std::vector<PathPoint>& path, const std::vector<Section>& sections,
                  Vec3 Section::*first, Vec3 Section::*second, float normalSign, bool sideways) {
  std::vector<meshparts::RibbonPoint> ribbon;
  for (std::size_t k = 0; k < path.size(); ++k) {
    const Vec3 normal = sideways ? Vec3(path[k].outward * normalSign, 0) : Vec3(0, 0, normalSign);
    ribbon.push_back({sections[k].*first, sections[k].*second, normal, path[k].along, path[k].color});
  }
  meshparts::AddRibbon(mesh, ribbon);
}

void AddEnd(MeshData& mesh, const Section& section, const Vec3& facing, const Color& color) {
  std::vector<Vec3> corners = {section.outerFront, section.innerFront, section.innerBack, section.outerBack};
  if (glm::dot(FaceNormal(corners[0], corners[1], corners[2]), facing) < 0) std::swap(corners[1], corners[3]);
  meshparts::AddFlatPolygon(mesh, corners, Forward, color);
}

MeshData Sweep(const std::vector<PathPoint>& path, float thickness, float depth) {
  std::vector<Section> sections;
  for (const PathPoint& point : path) sections.push_back(SectionAt(point, thickness, depth));
  MeshData mesh;
  AddSweepFace(mesh, path, sections, &Section::outerFront, &Section::outerBack, 1, true);
  AddSweepFace(mesh, path, sections, &Section::innerFront, &Section::innerBack, -1, true);
  AddSweepFace(mesh, path, sections, &Section::outerFront, &Section::innerFront, -1, false);
  AddSweepFace(mesh, path, sections, &Section::outerBack, &Section::innerBack, 1, false);
  AddEnd(mesh, sections.front(), -Up, path.front().color);
  AddEnd(mesh, sections.back(), -Up, path.back().color);
  return mesh;
}

}  // namespace

MeshData Arch(float width, float height, float thickness, float depth, int segments) {
  ArchPath path(width, height, thickness, segments);
  return meshparts::Finish(Sweep(path.Points(), thickness, depth), "Arch");
}

MeshData Magnet(float width, float height, float thickness, float depth, int segments) {
  const Color red = Color::FromHex(0xE8413A), blue = Color::FromHex(0x2E6FDE),
              silver = Color::FromHex(0xD5D9DE);
  ArchPath path(width, height, thickness, segments);
  for (PathPoint& point : path.Points()) point.color = silver;
  path.PaintFrom(0.15f, red);
  path.PaintFrom(0.5f, blue);
  path.PaintFrom(0.85f, silver);
  return meshparts::Finish(Sweep(path.Points(), thickness, depth), "Magnet");
}

}  // namespace qv
