#include "app/device_motion.h"

#include <cmath>

namespace qv {
namespace {

constexpr float standardGravity = 9.80665f;

}  // namespace

Vec3 AccelerometerFromDeviceMotion(const Vec3& accelerationIncludingGravity, double screenAngleDegrees) {
  const Vec3 gravity = -accelerationIncludingGravity / standardGravity;
  // Whole quarter turns exactly, so that an upright or turned phone at rest
  // reads no sideways part from rounding.
  const long quarter = std::lround(screenAngleDegrees / 90.0);
  if (std::abs(screenAngleDegrees - 90.0 * static_cast<double>(quarter)) < 1e-9) {
    switch (((quarter % 4) + 4) % 4) {
      case 0: return gravity;
      case 1: return {-gravity.y, gravity.x, gravity.z};
      case 2: return {-gravity.x, -gravity.y, gravity.z};
      default: return {gravity.y, -gravity.x, gravity.z};
    }
  }
  const double angle = screenAngleDegrees * M_PI / 180.0;
  const auto c = static_cast<float>(std::cos(angle));
  const auto s = static_cast<float>(std::sin(angle));
  return {gravity.x * c - gravity.y * s, gravity.x * s + gravity.y * c, gravity.z};
}

}  // namespace qv
