#pragma once
// Vector maths of the engine. World frame: x right, y up, z forward
// (left-handed). Angles are in degrees where the game speaks of them.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
  static Color FromHex(unsigned rgb, float alpha = 1);
  Vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};

const Quat& IdentityRotation();

// Rotation from Euler angles in degrees, applied about z first, then x, then y.
Quat EulerRotation(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in 0 .. 360.
Vec3 EulerAngles(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
// Shortest-arc rotation turning direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation, taking the shorter way.
Quat Nlerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);

float Clamp01(float value);
float MoveTowards(float current, float target, float maxDelta);
// Difference a - b wrapped into -180 .. 180 degrees.
float DeltaAngle(float a, float b);
// Angle in 0 .. 360.
float WrapAngle(float degrees);

// Row-free helpers so that callers need not know GLM's conventions.
Mat4 TrsMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace qv
