/*
 * Builds and takes apart rotations, angles and transforms on top of GLM. Degrees are converted to
 * radians at the edges, and angle results pass through WrapAngle. EulerRotation and EulerAngles
 * must keep the same factor order, or a round trip would change the rotation.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace qv {

Color Color::FromHex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Quat& IdentityRotation() {
  // GLM's quaternion constructor takes w first.
  static const Quat identity(1, 0, 0, 0);
  return identity;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quat EulerRotation(const Vec3& degrees) {
  // z first, then x, then y: the rightmost factor acts first.
  return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}

float WrapAngle(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Adding 360 to a tiny negative such as -1e-8 rounds to exactly 360, which this turns into 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

Vec3 EulerAngles(const Quat& q) {
  // Decompose R = Ry * Rx * Rz. With m = rotation matrix (column-major in GLM):
  // m[2][1] (row 1 of the z column) = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
    // With z fixed at 0, the first matrix column is (cos y, 0, -sin y), from which y was read.
    z = 0;
  }
  return {WrapAngle(x * Rad2Deg), WrapAngle(y * Rad2Deg), WrapAngle(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return IdentityRotation();
  const Vec3 f = forward / length;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: any right vector perpendicular to it serves.
    r = glm::cross(std::abs(f.x) < 0.9f ? Right : Up, f);
  }
  r = glm::normalize(r);
  // f and r are perpendicular unit vectors, so u already has length one.
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = glm::normalize(from);
  const Vec3 b = glm::normalize(to);
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return IdentityRotation();
  // Opposite directions have no single shortest arc, so make a half turn about some axis
  // perpendicular to a; crossing with Right fails only when a lies along it.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(Right, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Up, a);
    return glm::angleAxis(Pi, glm::normalize(axis));
  }
  return glm::rotation(a, b);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  // q and -q are the same rotation; flipping the sign when the dot is negative blends along the
  // shorter arc.
  const Quat target = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(glm::lerp(a, target, t));
}

float AngleBetween(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees.
  return 2.0f * std::acos(d) * Rad2Deg;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float a, float b) {
  float delta = WrapAngle(a - b);
  // For 10 and 350, -340 wraps to 20; for 350 and 10, 340 becomes -20. Exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

Mat4 TrsMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies scale before rotation, along the object's own axes.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1);
  return m;
}

}  // namespace qv
