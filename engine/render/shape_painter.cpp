/*
 * Each filler pairs a pixel box with a distance function and hands both to FillShape, which blends
 * the colour by coverage. The box may reach outside the picture, since it is clipped there, but it
 * must contain the whole soft edge or the shape is cut off.
 */
#include "engine/render/shape_painter.h"

namespace qv {

PixelBounds PixelBounds::Around(Vec2 centre, Vec2 halfExtent, float margin) {
  // Rounding goes outward: centre 10, half extent 3 and margin 2 visit columns 5 to 14.
  const Vec2 low = centre - halfExtent - Vec2(margin), high = centre + halfExtent + Vec2(margin);
  return {static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
          static_cast<int>(std::ceil(high.x)), static_cast<int>(std::ceil(high.y))};
}

void FillCircle(Bitmap& image, Vec2 centre, float radius, const Color& color) {
  FillShape(image, PixelBounds::Around(centre, Vec2(radius)),
            [&](Vec2 p) { return sdf::Circle(p, centre, radius); }, color);
}

void FillRing(Bitmap& image, Vec2 centre, float radius, float halfWidth, const Color& color) {
  FillShape(image, PixelBounds::Around(centre, Vec2(radius + halfWidth)),
            [&](Vec2 p) { return sdf::Outline(sdf::Circle(p, centre, radius), halfWidth); }, color);
}

void FillRoundedRect(Bitmap& image, Vec2 topLeft, Vec2 size, float cornerRadius, const Color& color) {
  const Vec2 half = size * 0.5f, centre = topLeft + half;
  FillShape(image, PixelBounds::Around(centre, half),
            [&](Vec2 p) { return sdf::RoundedBox(p, centre, half, cornerRadius); }, color);
}

void FillCapsule(Bitmap& image, Vec2 a, Vec2 b, float radius, const Color& color) {
  // Half the span on each axis plus the round ends: (0, 0) to (10, 4) with radius 2 gives (7, 4).
  const Vec2 centre = (a + b) * 0.5f, half = glm::abs(b - a) * 0.5f + Vec2(radius);
  FillShape(image, PixelBounds::Around(centre, half), [&](Vec2 p) { return sdf::Capsule(p, a, b, radius); },
            color);
}

void FillPolygon(Bitmap& image, std::span<const Vec2> points, const Color& color) {
  // One or two points get past this, but sdf::Polygon then reports a huge distance and nothing is
  // painted.
  if (points.empty()) return;
  Vec2 low = points[0], high = points[0];
  for (const Vec2& point : points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  FillShape(image, PixelBounds::Around((low + high) * 0.5f, (high - low) * 0.5f),
            [&](Vec2 p) { return sdf::Polygon(p, points); }, color);
}

}  // namespace qv
