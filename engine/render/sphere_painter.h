#pragma once
// Paints a ball skin as an equirectangular picture: column u (0 .. 1) turns
// around the vertical axis, row v (0 .. 1) runs from the top pole (+y, row 0)
// to the bottom pole (-y). A skin is a function of the surface direction, so
// features keep their shape on the ball and nothing breaks where u wraps.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

namespace qv {

// One texel as the skin sees it.
struct SpherePoint {
  Vec3 direction;    // unit vector from the ball's centre
  float pixelAngle;  // angle across one texel along v, radians (edge softness)
};

// The unit direction for texture coordinates (u, v): u = 0 faces +x, u = 0.25
// faces +z, v = 0 is +y.
Vec3 SphereDirection(float u, float v);

// Runs `paintRows(first, end)` over row bands of [0, rows) on the worker
// threads; bands are disjoint, so painters that only write their own rows
// need no locking.
void ForRowBands(int rows, const std::function<void(int first, int end)>& paintRows);

// Fills a `width` × `height` equirectangular picture from `skin(point)`.
// `skin` is called from several threads and must not change shared state.
template <typename Skin>
Bitmap PaintSphere(int width, int height, Skin&& skin) {
  Bitmap image(width, height);
  const float pixelAngle = height > 0 ? Pi / static_cast<float>(height) : 0;
  std::vector<Vec2> columns(static_cast<size_t>(width));  // cos, sin of the longitude
  for (int x = 0; x < width; ++x) {
    const float longitude = 2 * Pi * (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    columns[static_cast<size_t>(x)] = Vec2(std::cos(longitude), std::sin(longitude));
  }
  ForRowBands(height, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const float polar = Pi * (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      const float ring = std::sin(polar), up = std::cos(polar);
      for (int x = 0; x < width; ++x) {
        const Vec2 c = columns[static_cast<size_t>(x)];
        image.SetPixel(x, y, skin(SpherePoint{Vec3(ring * c.x, up, ring * c.y), pixelAngle}));
      }
    }
  });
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
