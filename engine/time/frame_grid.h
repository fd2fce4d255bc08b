#pragma once
// Frame lengths on a grid of 1/7200 s, as hosts hand them to the engine: a
// measured length is rounded to the grid and the rounding is carried into
// the next frame, so the game's clock keeps to the wall clock. A recorded
// run keeps a length on the grid as a small whole number. 7200 is a multiple
// of the common refresh rates (30, 48, 50, 60, 72, 90, 120, 144, 240 Hz), so
// the frames of a steady display fall on the grid exactly.

#include <cmath>
#include <cstdint>
#include <optional>

namespace qv {

class FrameGrid {
 public:
  static constexpr double ticksPerSecond = 7200;

  // The length of `ticks` grid steps; the same double however it is made.
  static double Length(std::int64_t ticks) { return static_cast<double>(ticks) / ticksPerSecond; }
  // The grid steps of a length that lies on the grid, or none.
  static std::optional<std::int64_t> TicksOf(double length) {
    const double ticks = std::round(length * ticksPerSecond);
    if (!(ticks >= 0 && ticks < 1e15)) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(ticks);
    if (Length(whole) != length) return std::nullopt;
    return whole;
  }

  // The next frame's length for `measured` seconds since the last one.
  double Next(double measured) {
    measuredTotal_ += measured > 0 ? measured : 0;
    const auto total = static_cast<std::int64_t>(std::llround(measuredTotal_ * ticksPerSecond));
    const std::int64_t ticks = total - emitted_;
    emitted_ = total;
    return Length(ticks);
  }

 private:
  double measuredTotal_ = 0;
  std::int64_t emitted_ = 0;
};

}  // namespace qv
