#pragma once
// Which part of the frame has to be drawn again. A software rasteriser pays
// for every pixel it shades, and a menu that only turns a ball would redraw
// the whole screen for a few thousand changed pixels. Each thing the scene
// pass draws leaves a footprint: a signature of everything it is drawn from
// and the pixels it can touch; the rest of the frame (camera, light, sky,
// the interface, the frame's size) goes into one signature of its own. When
// that one is unchanged, only the footprints that changed, where they were
// and where they are, are drawn again, over the kept picture; when nothing
// changed, nothing is drawn.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"

namespace qv {

struct Bounds;

// Pixels [x0, x1) x [y0, y1) of the frame, rows from the bottom as GL counts them.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  void Join(const PixelRect& other);
  bool operator==(const PixelRect&) const = default;
  static PixelRect Whole(int width, int height) { return {0, 0, width, height}; }
};

// FNV-1a over the bytes of plain values (floats, vectors, matrices: no padding).
class Signature {
 public:
  void AddBytes(const void* data, std::size_t size);
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values are signed byte by byte");
    AddBytes(&value, sizeof value);
  }
  void Add(std::string_view text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 1469598103934665603ull;
};

// Something the scene pass draws: what it is drawn from, and where it can draw.
struct Footprint {
  std::uint64_t signature = 0;
  PixelRect rect;
};

// Where these points can land in a frame of this size, a pixel wider on every
// side for rounding; the whole frame when one lies behind the camera.
PixelRect ScreenRectOf(const Mat4& viewProjection, const Vec3* points, std::size_t count, int width, int height);
// The same for a box of the object's own space placed by `model`.
PixelRect ScreenRectOf(const Mat4& viewProjection, const Mat4& model, const Bounds& box, int width, int height);

// Boxes that together cover these: overlapping ones and ones whose joint box
// is not much larger than the two are joined, and at most `most` remain.
std::vector<PixelRect> CoveringBoxes(std::vector<PixelRect> rects, std::size_t most);

class FrameDamage {
 public:
  // The boxes to draw this frame, given the signature of what has no
  // footprint and the footprints in drawing order: the whole frame the first
  // time, after Forget and when that signature or the number of footprints
  // changed; otherwise boxes around the changed footprints, old and new;
  // none when nothing changed.
  std::vector<PixelRect> Next(std::uint64_t whole, std::vector<Footprint> footprints, int width, int height);
  // The kept picture is no longer the last frame: draw the next one whole.
  void Forget() { valid_ = false; }

 private:
  bool valid_ = false;
  std::uint64_t whole_ = 0;
  std::vector<Footprint> footprints_;
};

}  // namespace qv
