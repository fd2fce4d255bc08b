/*
 * Supplies what ball skins are painted with: directions for texture coordinates, rows shared out
 * over threads, and angular distances turned into soft coverage. Distances and pixelAngle are both
 * in radians, which makes an edge one texel wide. SpherePoints is filled by its constructor and
 * only read by Nearest, so several threads can query it together.
 */
#include "engine/render/sphere_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/parallel_for.h"

namespace qv {

Vec3 SphereDirection(float u, float v) {
  const float longitude = 2 * Pi * u, polar = Pi * v;
  const float ring = std::sin(polar);
  return {ring * std::cos(longitude), std::cos(polar), ring * std::sin(longitude)};
}

void ForRowBands(int rows, const std::function<void(int, int)>& paintRows) {
  constexpr int rowsPerBand = 32;
  // Rounds up, so 100 rows make four bands and the last has only rows 96 to 99.
  const int bands = (rows + rowsPerBand - 1) / rowsPerBand;
  // Bands are handed out one at a time, so the expensive rows near the
  // equator do not hold back one worker's whole share.
  ParallelFor(bands, [&](int band) { paintRows(band * rowsPerBand, std::min(rows, (band + 1) * rowsPerBand)); });
}

namespace sphere {

float LineDistance(float value, Vec3 gradient, Vec3 direction) {
  // Only the part of the gradient along the surface changes the field there. Where it nearly
  // vanishes, the large result below replaces a division by almost zero.
  const Vec3 tangent = gradient - direction * glm::dot(gradient, direction);
  const float slope = glm::length(tangent);
  if (slope < 1e-6f) return 1e3f;
  return std::abs(value) / slope;
}

float Band(float distance, float halfWidth, float pixelAngle) {
  return std::clamp(0.5f - (distance - halfWidth) / pixelAngle, 0.0f, 1.0f);
}

float Inside(float distance, float pixelAngle) { return std::clamp(0.5f - distance / pixelAngle, 0.0f, 1.0f); }

Vec2 TangentCoordinates(Vec3 direction, Vec3 centre, Vec3 up) {
  const float facing = glm::dot(direction, centre);
  // Dividing by facing blows up towards 90° from the centre and would mirror the far half, so
  // directions beyond about 87° are sent away.
  if (facing <= 0.05f) return Vec2(1e3f);
  // Needs an up that is not parallel to centre, or the cross product is zero and cannot be
  // normalised.
  const Vec3 east = glm::normalize(glm::cross(up, centre));
  const Vec3 north = glm::cross(centre, east);
  return Vec2(glm::dot(direction, east), glm::dot(direction, north)) / facing;
}

SpherePoints::SpherePoints(int count) {
  count = std::max(count, 1);
  const float goldenAngle = Pi * (3 - std::sqrt(5.0f));
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Heights sit in the middle of equal slices, which have equal areas on a sphere: four points
    // give 0.75, 0.25, -0.25 and -0.75.
    const float y = 1 - (2 * static_cast<float>(i) + 1) / static_cast<float>(count);
    const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
    const float angle = goldenAngle * static_cast<float>(i);
    points.emplace_back(ring * std::cos(angle), y, ring * std::sin(angle));
  }
  // Points are sorted by height, so the nearest one lies within a window of
  // indices; its size follows from the lattice spacing.
  const float spacing = std::sqrt(4 * Pi / static_cast<float>(count));
  // One and a half spacings, turned into indices at 2 / count of height each. For 420 points that
  // is 55 + 2 = 57 either way.
  window = static_cast<int>(std::ceil(1.5f * spacing * static_cast<float>(count) / 2)) + 2;
}

int SpherePoints::Nearest(Vec3 direction, float& angle) const {
  const int count = Count();
  // Inverts the height formula of the constructor; straight down gives count itself, which the
  // limits below bring back into range.
  const int centre = static_cast<int>((1 - direction.y) * 0.5f * static_cast<float>(count));
  const int first = std::max(0, centre - window), last = std::min(count - 1, centre + window);
  int best = first;
  float bestDot = -2;
  for (int i = first; i <= last; ++i) {
    const float d = glm::dot(direction, points[static_cast<size_t>(i)]);
    if (d > bestDot) {
      bestDot = d;
      best = i;
    }
  }
  // Rounding can push the dot product just past 1, where acos gives NaN.
  angle = std::acos(std::clamp(bestDot, -1.0f, 1.0f));
  return best;
}

}  // namespace sphere
}  // namespace qv
