/*
 * Computes each distance from the arguments alone, with no shared state. Capsule and Star measure
 * through Segment, and Coverage turns a distance in pixels into the share of colour a painter
 * blends. Segment and Arc have no inside, so they need a half width subtracted to become strokes.
 */
#include "engine/render/signed_distance.h"

#include <algorithm>
#include <cmath>

namespace qv::sdf {

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
  // Measures from the box shrunk by the radius, then takes the radius off again. Half size (10,
  // 5), radius 2 and a point 12 to the right give q = (4, -3) and 4 + 0 - 2 = 2.
  const Vec2 q = glm::abs(p - centre) - halfSize + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float lengthSquared = glm::dot(ba, ba);
  // A segment of no length keeps t at 0, which avoids 0 / 0 and measures to a.
  const float t = lengthSquared > 0 ? std::clamp(glm::dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * t);
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) { return Segment(p, a, b) - radius; }

float Polygon(Vec2 p, std::span<const Vec2> points) {
  if (points.size() < 3) return 1e9f;
  // Holds squared distances, so a single square root at the end is enough.
  float nearest = glm::dot(p - points[0], p - points[0]);
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 edge = points[j] - points[i], w = p - points[i];
    const Vec2 b = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::dot(b, b));
    // Crossing test: a ray to +x crosses this edge.
    const bool c1 = p.y >= points[i].y, c2 = p.y < points[j].y, c3 = edge.x * w.y > edge.y * w.x;
    // The two cases are edges running up and down in y, so either winding works. Pairing >= with <
    // counts a vertex shared by two edges once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(nearest);
}

float Arc(Vec2 p, Vec2 centre, float radius, float startAngle, float endAngle) {
  const Vec2 d = p - centre;
  const float span = endAngle - startAngle;
  float angle = std::atan2(d.y, d.x) - startAngle;
  // Wraps into one turn from the start angle, so arcs may cross the cut of atan2: start 3 and a
  // point at -3 give -6, then about 0.28. The end angle must not be below the start.
  angle -= std::floor(angle / (2 * Pi)) * 2 * Pi;
  if (angle <= span) return std::abs(glm::length(d) - radius);
  const Vec2 a = centre + radius * Vec2(std::cos(startAngle), std::sin(startAngle));
  const Vec2 b = centre + radius * Vec2(std::cos(endAngle), std::sin(endAngle));
  return std::min(glm::length(p - a), glm::length(p - b));
}

float Star(Vec2 p, Vec2 centre, float outerRadius, float innerRadius, int points, float angle) {
  // Fold the point into one tip's sector, then measure to that tip's two edges.
  const float sector = 2 * Pi / static_cast<float>(points);
  const Vec2 d = Rotate(p - centre, -angle);
  float a = std::atan2(d.y, d.x);
  // With five tips a sector is 72°, so 100° folds to 28°. Taking the absolute height below mirrors
  // the sector's halves, and one edge serves both.
  a -= std::round(a / sector) * sector;
  const float r = glm::length(d);
  const Vec2 q(r * std::cos(a), std::abs(r * std::sin(a)));
  const Vec2 tip(outerRadius, 0);
  const Vec2 corner(innerRadius * std::cos(sector / 2), innerRadius * std::sin(sector / 2));
  const float distance = Segment(q, tip, corner);
  const Vec2 edge = corner - tip, w = q - tip;
  // The centre lies on the positive side of the tip-to-corner edge.
  const bool inside = edge.x * w.y - edge.y * w.x > 0;
  return inside ? -distance : distance;
}

float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // First-order distance: the implicit value divided by its gradient length.
  const Vec2 q = (p - centre) / radii;
  const float k = glm::length(q);
  // The gradient has no direction at the centre, where the nearest outline point is one smaller
  // radius away.
  if (k == 0) return -std::min(radii.x, radii.y);
  const Vec2 gradient = q / (radii * k);
  return (k - 1) / glm::length(gradient);
}

Vec2 Rotate(Vec2 p, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace qv::sdf
