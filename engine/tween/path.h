#pragma once
// A Catmull-Rom curve through a list of points, walked by arc length. The
// length is measured with `resolution` samples per segment.

#include <vector>

#include "engine/core/math.h"

namespace qv {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // Needs at least one point; the curve passes through every point in order.
  CatmullRomPath(std::vector<Vec3> points, int resolution = 10);

  float Length() const { return length_; }
  // The point at `fraction` (0..1) of the length along the curve.
  Vec3 At(float fraction) const;
  // The point at parameter u (0..1 spread evenly over the segments).
  Vec3 AtParameter(float u) const;
  const std::vector<Vec3>& points() const { return points_; }

 private:
  Vec3 Segment(std::size_t segment, float t) const;
  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // arc length at each sample
  int resolution_ = 10;
  float length_ = 0;
};

}  // namespace qv
