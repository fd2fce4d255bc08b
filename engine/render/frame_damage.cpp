/*
 * Turns what the scene draws into pixel rectangles and works out which of them have to be drawn
 * again. ScreenRectOf projects points or box corners to a rectangle clamped to the frame.
 * FrameDamage::Next pairs footprints with the previous call's by position in the list and hands
 * the old and new rectangles of changed ones to CoveringBoxes, which merges them into a few boxes.
 * Next replaces its stored state on each call, so its answer is relative to the call before and
 * fits only a picture that call's boxes were drawn into.
 */
#include "engine/render/frame_damage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/mesh_data.h"

namespace qv {

// Empty rectangles take no part: the corner of a default one, 0,0, would otherwise stretch the
// union to the frame's origin.
void PixelRect::Join(const PixelRect& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
}

// Continues from the current value, so the order of additions is part of the signature.
void Signature::AddBytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    value_ ^= bytes[i];
    value_ *= 1099511628211ull;
  }
}

PixelRect ScreenRectOf(const Mat4& viewProjection, const Vec3* points, std::size_t count, int width, int height) {
  const PixelRect whole = PixelRect::Whole(width, height);
  if (count == 0) return {};
  float lowX = INFINITY, lowY = INFINITY, highX = -INFINITY, highY = -INFINITY;
  for (std::size_t i = 0; i < count; ++i) {
    const Vec4 clip = viewProjection * Vec4(points[i], 1);
    // Close to or behind the eye the projection no longer bounds anything.
    if (!(clip.w > 1e-4f)) return whole;
    // Maps -1..1 to pixels: 0.5 in a frame 800 wide gives (0.25 + 0.5) * 800 = 600.
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
    const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
    if (!std::isfinite(x) || !std::isfinite(y)) return whole;
    lowX = std::min(lowX, x);
    lowY = std::min(lowY, y);
    highX = std::max(highX, x);
    highY = std::max(highY, y);
  }
  // Rasterised pixels lie within the projected hull; one more on each side
  // covers rounding. Clamped to the frame, far outside it is empty.
  const auto clampTo = [](float v, int limit) {
    // Clamps while still a float, since converting one outside int's range is undefined. The
    // margin past the limit lets things off the frame come out empty: at width 800, 900..950
    // becomes 801..801, then x1 drops to 800.
    return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(limit) + 1.0f));
  };
  PixelRect rect{clampTo(std::floor(lowX) - 1, width), clampTo(std::floor(lowY) - 1, height),
                 clampTo(std::ceil(highX) + 1, width), clampTo(std::ceil(highY) + 1, height)};
  rect.x0 = std::max(rect.x0, 0);
  rect.y0 = std::max(rect.y0, 0);
  rect.x1 = std::min(rect.x1, width);
  rect.y1 = std::min(rect.y1, height);
  // One form for every empty result, so that two off-screen rectangles compare equal in Next.
  return rect.Empty() ? PixelRect{} : rect;
}

PixelRect ScreenRectOf(const Mat4& viewProjection, const Mat4& model, const Bounds& box, int width, int height) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick min or max per axis: 5 is binary 101, so max.x, min.y, max.z.
    const Vec3 local{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
    corners[static_cast<std::size_t>(i)] = Vec3(model * Vec4(local, 1));
  }
  return ScreenRectOf(viewProjection, corners.data(), corners.size(), width, height);
}

std::vector<PixelRect> CoveringBoxes(std::vector<PixelRect> rects, std::size_t most) {
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  const auto joined = [](PixelRect a, const PixelRect& b) {
    a.Join(b);
    return a;
  };
  // Drawing a box costs its pixels plus a pass over the scene: two boxes
  // are worth keeping apart only when that saves a good share of pixels.
  const auto worthJoining = [&](const PixelRect& a, const PixelRect& b) {
    // Two 10x10 boxes with a gap of 2 join, as 220 <= 1.25 * 200 = 250; with a gap of 10 the joint
    // box has 300 and they stay apart.
    return static_cast<double>(joined(a, b).Area()) <= 1.25 * static_cast<double>(a.Area() + b.Area());
  };
  // Each join starts the search again, because the larger box may now suit one that was passed
  // over. It ends because every join removes a rectangle.
  for (bool merged = true; merged && !rects.empty();) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
        if (!worthJoining(rects[i], rects[j])) continue;
        rects[i] = joined(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
  }
  // At least one box stays even when `most` is 0, since a single box has no partner to join.
  while (rects.size() > std::max<std::size_t>(most, 1)) {
    std::size_t bestI = 0, bestJ = 1;
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long growth = joined(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
        if (bestGrowth < 0 || growth < bestGrowth) {
          bestGrowth = growth;
          bestI = i;
          bestJ = j;
        }
      }
    }
    rects[bestI] = joined(rects[bestI], rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
  return rects;
}

std::vector<PixelRect> FrameDamage::Next(std::uint64_t whole, std::vector<Footprint> footprints, int width, int height) {
  std::vector<PixelRect> boxes;
  if (!valid_ || whole != whole_ || footprints.size() != footprints_.size()) {
    boxes.push_back(PixelRect::Whole(width, height));
  } else {
    std::vector<PixelRect> changed;
    for (std::size_t i = 0; i < footprints.size(); ++i) {
      const Footprint& now = footprints[i];
      const Footprint& before = footprints_[i];
      if (now.signature == before.signature && now.rect == before.rect) continue;
      // The old place is drawn too, or the thing would leave its former image behind where it
      // moved away.
      changed.push_back(before.rect);
      changed.push_back(now.rect);
    }
    boxes = CoveringBoxes(std::move(changed), 4);
  }
  valid_ = true;
  whole_ = whole;
  footprints_ = std::move(footprints);
  return boxes;
}

}  // namespace qv
