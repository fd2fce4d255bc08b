#pragma once
// Paints a ball skin as an equirectangular picture: column u (0 .. 1) turns
// around the vertical axis, row v (0 .. 1) runs from the top pole (+y, row 0)
// to the bottom pole (-y). A skin is a function of the surface direction, so
// features keep their shape on the ball and nothing breaks where u wraps.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace qv {

// One texel as the skin sees it.
struct SpherePoint {
  Vec3 direction;    // unit vector from the ball's centre
  float pixelAngle;  // angle across one texel along v, radians (edge softness)
};

// The unit direction for texture coordinates (u, v): u = 0 faces +x, u = 0.25
// faces +z, v = 0 is +y.
Vec3 SphereDirection(float u, float v);

// Fills a `width` × `height` equirectangular picture from `skin(point)`.
template <typename Skin>
Image PaintSphere(int width, int height, Skin&& skin) {
  Image image(width, height);
  const float pixelAngle = height > 0 ? Pi / static_cast<float>(height) : 0;
  for (int y = 0; y < height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      image.SetPixel(x, y, skin(SpherePoint{SphereDirection(u, v), pixelAngle}));
    }
  }
  return image;
}

namespace sphere {

// Angular distance to the zero set of a smooth field f on the sphere, from
// its value and gradient at `direction` (first order, exact on the line).
float LineDistance(float value, Vec3 gradient, Vec3 direction);
// Coverage of a band of `halfWidth` radians around a line `distance` away.
float Band(float distance, float halfWidth, float pixelAngle);
// Coverage of the inside of a region whose signed distance (negative inside)
// is `distance` radians.
float Inside(float distance, float pixelAngle);

// Gnomonic coordinates of `direction` on the plane touching the sphere at
// `centre`, with `up` giving the plane's second axis; roughly radians near the
// centre. Directions on the far half come out far away.
Vec2 TangentCoordinates(Vec3 direction, Vec3 centre, Vec3 up);

// Points spread evenly over the sphere (a Fibonacci lattice) with a fast
// nearest-point query.
class SpherePoints {
 public:
  explicit SpherePoints(int count);
  int Count() const { return static_cast<int>(points.size()); }
  Vec3 Point(int index) const { return points[static_cast<size_t>(index)]; }
  // Index of the nearest point and its angular distance.
  int Nearest(Vec3 direction, float& angle) const;

 private:
  std::vector<Vec3> points;
  int window = 0;
};

}  // namespace sphere
}  // namespace qv
