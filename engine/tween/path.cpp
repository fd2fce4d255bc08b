/*
 * Walks a smooth curve at even speed by measuring it once and looking distances up afterwards. The
 * constructor samples the curve through AtParameter and stores the running length of the straight
 * pieces in cumulative_. At searches that table to turn a distance into a parameter, which
 * AtParameter maps to a segment and a local t for Segment.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace qv {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(resolution, 1)) {
  cumulative_.push_back(0);
  if (points_.size() < 2) return;
  // Four points at resolution 10 give 3 * 10 = 30 samples and 31 table entries, counting the
  // leading 0.
  const std::size_t samples = (points_.size() - 1) * static_cast<std::size_t>(resolution_);
  Vec3 previous = points_.front();
  for (std::size_t i = 1; i <= samples; ++i) {
    const Vec3 p = AtParameter(static_cast<float>(i) / static_cast<float>(samples));
    length_ += glm::length(p - previous);
    cumulative_.push_back(length_);
    previous = p;
  }
}

Vec3 CatmullRomPath::Segment(std::size_t segment, float t) const {
  // The ends repeat their own point as the missing neighbour.
  const std::size_t last = points_.size() - 1;
  const Vec3& p0 = points_[segment == 0 ? 0 : segment - 1];
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[std::min(segment + 1, last)];
  const Vec3& p3 = points_[std::min(segment + 2, last)];
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vec3 CatmullRomPath::AtParameter(float u) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_.front();
  const std::size_t segments = points_.size() - 1;
  const float scaled = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(segments);
  // At u = 1 the index would be one past the last segment; the cap gives the last segment with t =
  // 1 instead.
  const std::size_t segment = std::min(static_cast<std::size_t>(scaled), segments - 1);
  return Segment(segment, scaled - static_cast<float>(segment));
}

Vec3 CatmullRomPath::At(float fraction) const {
  if (points_.size() < 2 || length_ <= 0) return points_.empty() ? Vec3{} : points_.back();
  const float wanted = std::clamp(fraction, 0.0f, 1.0f) * length_;
  const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), wanted);
  // Raised to at least 1 so that entry i - 1 exists when the wanted distance is 0. With the table
  // 0, 2, 6 and a wanted distance of 3, i is 2, local is (3 - 2) / 4 = 0.25 and the parameter is
  // 1.25 / 2 = 0.625.
  const std::size_t i = std::max<std::size_t>(static_cast<std::size_t>(it - cumulative_.begin()), 1);
  const float before = cumulative_[i - 1];
  const float span = cumulative_[i] - before;
  const float local = span > 0 ? (wanted - before) / span : 0;
  const float samples = static_cast<float>(cumulative_.size() - 1);
  return AtParameter((static_cast<float>(i - 1) + local) / samples);
}

}  // namespace qv
