// Skins of the sports balls: seams and panels drawn from fields on the sphere.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/ball_skin_library.h"
#include "engine/render/procedural_noise.h"
#include "engine/render/signed_distance.h"

namespace qv::skins {
namespace {

constexpr float goldenRatio = 1.6180340f;

// Angular distance to the seam of the tennis-ball family: the curve where the
// sphere meets the saddle y = k (x² - z²). It splits the ball into two equal
// dog-bone halves; `signedDistance` is positive on the half holding +y.
float SaddleSeam(Vec3 d, float k, float* signedDistance = nullptr) {
  const float value = d.y - k * (d.x * d.x - d.z * d.z);
  const float distance = sphere::LineDistance(value, Vec3(-2 * k * d.x, 1, 2 * k * d.z), d);
  if (signedDistance) *signedDistance = value >= 0 ? distance : -distance;
  return distance;
}

// Faces of a truncated icosahedron: 12 pentagons and 20 hexagons, as unit
// normals divided by the distance of their plane (hexagons at 1).
struct FootballFaces {
  std::array<Vec3, 32> scaledNormals{};
  FootballFaces() {
    constexpr float pentagonDistance = 1.0265315f;
    size_t n = 0;
    for (float a : {-1.0f, 1.0f}) {
      for (float b : {-goldenRatio, goldenRatio}) {
        for (const Vec3& v : {Vec3(0, a, b), Vec3(a, b, 0), Vec3(b, 0, a)})
          scaledNormals[n++] = glm::normalize(v) / pentagonDistance;
      }
    }
    for (float x : {-1.0f, 1.0f})
      for (float y : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) scaledNormals[n++] = glm::normalize(Vec3(x, y, z));
    for (float a : {-1.0f, 1.0f}) {
      for (float b : {-goldenRatio, goldenRatio}) {
        const float c = a / goldenRatio;
        for (const Vec3& v : {Vec3(0, c, b), Vec3(c, b, 0), Vec3(b, 0, c)}) scaledNormals[n++] = glm::normalize(v);
      }
    }
  }
};

}  // namespace

Color Basketball(const SpherePoint& p) {
  const Vec3 d = p.direction;
  const float s = d.x >= 0 ? 1.0f : -1.0f;
  // Two great circles crossing at ±z, and the two curved seams around ±x.
  const float seam = std::min({sphere::LineDistance(d.x, Vec3(1, 0, 0), d),
                               sphere::LineDistance(d.y, Vec3(0, 1, 0), d),
                               sphere::LineDistance(std::abs(d.x) - 0.70f + 0.52f * d.y * d.y,
                                                    Vec3(s, 1.04f * d.y, 0), d)});
  const float pebble = noise::Value3(d * 110.0f, 7);
  const float mottle = noise::Fractal3(d * 3.0f, 3, 8);
  Color leather = Scaled(Color::FromHex(0xD9661F), 0.90f + 0.12f * pebble + 0.10f * (mottle - 0.5f));
  // The rubber dips into a groove along each seam.
  leather = Scaled(leather, 1 - 0.30f * std::exp(-seam * seam / (0.045f * 0.045f)));
  return Over(leather, Color::FromHex(0x1E1612), sphere::Band(seam, 0.019f, p.pixelAngle));
}

Color Football(const SpherePoint& p) {
  static const FootballFaces faces;
  const Vec3 d = p.direction;
  size_t best = 0, second = 1;
  float bestScore = -1e9f, secondScore = -1e9f;
  for (size_t i = 0; i < faces.scaledNormals.size(); ++i) {
    const float score = glm::dot(d, faces.scaledNormals[i]);
    if (score > bestScore) {
      second = best;
      secondScore = bestScore;
      best = i;
      bestScore = score;
    } else if (score > secondScore) {
      second = i;
      secondScore = score;
    }
  }
  const Vec3 between = faces.scaledNormals[best] - faces.scaledNormals[second];
  const float edge = sphere::LineDistance(glm::dot(d, between), between, d);
  const bool pentagon = best < 12;
  Color panel = pentagon ? Color::FromHex(0x1B1B1F) : Color::FromHex(0xF6F6F2);
  // Panels bulge slightly between their stitched edges.
  panel = Scaled(panel, 1 - 0.16f * std::exp(-edge / 0.035f));
  return Over(panel, Color::FromHex(0x2A2A2E), sphere::Band(edge, 0.004f, p.pixelAngle));
}

Color Tennis(const SpherePoint& p) {
  const Vec3 d = p.direction;
  const float seam = SaddleSeam(d, 1.25f);
  const float fuzz = 0.6f * noise::Value3(d * 180.0f, 3) + 0.4f * noise::Value3(d * 45.0f, 4);
  const Color felt = Scaled(Color::FromHex(0xD4E83C), 0.86f + 0.2f * fuzz);
  const Color line = Scaled(Color::FromHex(0xF4F6EC), 0.94f + 0.08f * fuzz);
  return Over(felt, line, sphere::Band(seam, 0.030f, p.pixelAngle));
}

Color Volleyball(const SpherePoint& p) {
  const Vec3 d = p.direction;
  const Vec3 a = glm::abs(d);
  const int major = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
  const int split = (major + 1) % 3, other = (major + 2) % 3;
  // Each cube face holds three strips; neighbouring faces turn them by 90°.
  const float stripEdge = std::atan(1.0f / 3.0f);
  const float across = std::atan2(d[split], a[major]);
  const float stripRadius = std::sqrt(d[major] * d[major] + d[split] * d[split]);
  const float stripDistance = std::abs(std::abs(across) - stripEdge) * stripRadius;
  auto cubeEdge = [&](int axis) {
    return (Pi / 4 - std::atan2(a[axis], a[major])) * std::sqrt(a[major] * a[major] + a[axis] * a[axis]);
  };
  const float seam = std::min({stripDistance, cubeEdge(split), cubeEdge(other)});
  const bool middle = std::abs(across) < stripEdge;
  static const std::array<Color, 3> middleColours{Color::FromHex(0x1F5FC4), Color::FromHex(0xF4C230),
                                                  Color::FromHex(0x1F5FC4)};
  const Color outer = major == 1 ? Color::FromHex(0x1F5FC4) : Color::FromHex(0xF4C230);
  Color panel = middle ? (major == 1 ? Color::FromHex(0xF7F5EE) : middleColours[static_cast<size_t>(major)]) : outer;
  panel = Scaled(panel, 1 - 0.18f * std::exp(-seam / 0.03f));
  return Over(panel, Scaled(panel, 0.55f), sphere::Band(seam, 0.004f, p.pixelAngle));
}

Color Baseball(const SpherePoint& p) {
  const Vec3 d = p.direction;
  float across = 0;
  const float seam = SaddleSeam(d, 1.6f, &across);
  const float grain = noise::Fractal3(d * 40.0f, 3, 11);
  Color leather = Scaled(Color::FromHex(0xF2EDE0), 0.94f + 0.08f * grain);
  leather = Scaled(leather, 1 - 0.22f * std::exp(-seam * seam / (0.02f * 0.02f)));
  // Stitches: a V-shaped pair across the seam, evenly spaced in longitude
  // (the seam meets every longitude exactly once).
  constexpr float stitchCount = 84;
  const float ring = std::max(std::sqrt(d.x * d.x + d.z * d.z), 0.2f);
  const float spacing = 2 * Pi * ring / stitchCount;
  const float turns = std::atan2(d.z, d.x) / (2 * Pi) * stitchCount;
  const float along = (turns - std::floor(turns) - 0.5f) * spacing;
  // Mirrored across the seam, the two arms make a chevron.
  const Vec2 q(along, std::abs(across));
  const float stitch = sdf::Segment(q, Vec2(-0.25f * spacing, 0.011f), Vec2(0.25f * spacing, 0.046f));
  return Over(leather, Color::FromHex(0xC8202E), sphere::Band(stitch, 0.0065f, p.pixelAngle));
}

Color Golf(const SpherePoint& p) {
  static const sphere::SpherePoints dimples(420);
  const float radius = 0.42f * std::sqrt(4 * Pi / static_cast<float>(dimples.Count()));
  float distance = 0;
  const int nearest = dimples.Nearest(p.direction, distance);
  Color shell = Color::FromHex(0xF5F5F0);
  const float inside = sphere::Inside(distance - radius, p.pixelAngle);
  if (inside <= 0) return shell;
  // A dimple is lit on the side facing away from the light above.
  const Vec3 offset = p.direction - dimples.Point(nearest);
  const float lit = glm::dot(offset, Vec3(0, -1, 0)) / radius;
  const float depth = 1 - (distance / radius) * (distance / radius);
  const Color dimple = Scaled(shell, 0.88f - 0.05f * depth + 0.07f * lit);
  return Over(shell, dimple, inside);
}

}  // namespace qv::skins
