#pragma once
// Paints anti-aliased shapes given by signed distances into an Bitmap. A shape
// is any callable returning the distance in pixels from a pixel centre; the
// paint may vary per pixel (gradients). Only pixels inside `bounds` are
// visited, so small shapes on big pictures stay cheap.

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/bitmap.h"
#include "engine/render/signed_distance.h"

namespace qv {

// Half-open pixel rectangle [x0, x1) × [y0, y1).
struct PixelBounds {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  static PixelBounds Whole(const Bitmap& image) { return {0, 0, image.width, image.height}; }
  // Around a centre and half extent in pixels, with a margin for the soft edge.
  static PixelBounds Around(Vec2 centre, Vec2 halfExtent, float margin = 2);
};

template <typename Distance, typename Paint>
void PaintShape(Bitmap& image, PixelBounds bounds, Distance&& distance, Paint&& paint) {
  bounds.x0 = std::max(bounds.x0, 0);
  bounds.y0 = std::max(bounds.y0, 0);
  bounds.x1 = std::min(bounds.x1, image.width);
  bounds.y1 = std::min(bounds.y1, image.height);
  for (int y = bounds.y0; y < bounds.y1; ++y) {
    for (int x = bounds.x0; x < bounds.x1; ++x) {
      const Vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = sdf::Coverage(distance(centre));
      if (coverage > 0) image.Blend(x, y, paint(centre), coverage);
    }
  }
}

template <typename Distance>
void FillShape(Bitmap& image, PixelBounds bounds, Distance&& distance, const Color& color) {
  PaintShape(image, bounds, distance, [&color](Vec2) { return color; });
}

// Everyday shapes, in pixel coordinates.
void FillCircle(Bitmap& image, Vec2 centre, float radius, const Color& color);
void FillRing(Bitmap& image, Vec2 centre, float radius, float halfWidth, const Color& color);
void FillRoundedRect(Bitmap& image, Vec2 topLeft, Vec2 size, float cornerRadius, const Color& color);
void FillCapsule(Bitmap& image, Vec2 a, Vec2 b, float radius, const Color& color);
void FillPolygon(Bitmap& image, std::span<const Vec2> points, const Color& color);

// Straight alpha from a distance field: writes `color` with the coverage as
// alpha (scaled by the colour's alpha) into an otherwise empty picture. This
// is how tintable white icons are made: one shape, one pass, no fringes.
template <typename Distance>
void StampShape(Bitmap& image, float pixelsPerUnit, Vec2 originPixels, Distance&& distanceInUnits,
                const Color& color) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Vec2 unit = (Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - originPixels) /
                        pixelsPerUnit;
      const float coverage = sdf::Coverage(distanceInUnits(unit) * pixelsPerUnit);
      image.SetPixel(x, y, Color(color.r, color.g, color.b, color.a * coverage));
    }
  }
}

}  // namespace qv
