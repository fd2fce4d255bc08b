#include "engine/render/sky.h"

#include <algorithm>
#include <array>

namespace qv {

void Sky::DeclareFields(FieldList& fields) {
  fields.Add("zenith", zenith);
  fields.Add("horizon", horizon);
  fields.Add("below", below);
  fields.Add("sunGlow", sunGlow);
}

void Sky::SetMountains() {
  zenith = Color::FromHex(0x4F9FE6);
  horizon = Color::FromHex(0xD3EAF8);
  below = Color::FromHex(0x9CC3E4);
}

void Sky::SetCanyon() {
  zenith = Color::FromHex(0x86B6E2);
  horizon = Color::FromHex(0xF5B878);
  below = Color::FromHex(0xD9956A);
}

namespace {

// The view ray through a point of the screen (-1..1 each way): far point less
// near point, as the sky's vertex shader makes it. Across the screen the rays
// form a flat parallelogram.
Vec3 RayAt(const Mat4& inverse, float x, float y) {
  const Vec4 far = inverse * Vec4(x, y, 1, 1);
  const Vec4 near = inverse * Vec4(x, y, -1, 1);
  return Vec3(far) / far.w - Vec3(near) / near.w;
}

float CosineTo(const Vec3& ray, const Vec3& direction) {
  const float length = glm::length(ray);
  return length > 0 ? glm::dot(ray, direction) / length : -1.0f;
}

}  // namespace

float NearestCosineOnScreen(const Mat4& inverseViewProjection, const Vec3& direction) {
  const std::array<Vec3, 4> corners = {
      RayAt(inverseViewProjection, -1, -1), RayAt(inverseViewProjection, 1, -1),
      RayAt(inverseViewProjection, 1, 1), RayAt(inverseViewProjection, -1, 1)};
  float best = -1;
  // Along each edge a + t e the cosine (p.d)/|p| has one turning point, where
  // t ((e.d)(a.e) - (a.d)|e|^2) = (a.d)(a.e) - (e.d)|a|^2.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3 a = corners[i];
    const Vec3 e = corners[(i + 1) % corners.size()] - a;
    best = std::max(best, CosineTo(a, direction));
    const float ad = glm::dot(a, direction), ed = glm::dot(e, direction), ae = glm::dot(a, e);
    const float denominator = ed * ae - ad * glm::dot(e, e);
    if (denominator != 0) {
      const float t = (ad * ae - ed * glm::dot(a, a)) / denominator;
      if (t > 0 && t < 1) best = std::max(best, CosineTo(a + e * t, direction));
    }
  }
  // Inside: the direction meets the plane of the rays within the parallelogram.
  const Vec3 u = corners[1] - corners[0];
  const Vec3 v = corners[3] - corners[0];
  const Vec3 normal = glm::cross(u, v);
  const float facing = glm::dot(direction, normal);
  if (facing != 0 && glm::dot(corners[0], normal) / facing > 0) {
    const Vec3 hit = direction * (glm::dot(corners[0], normal) / facing) - corners[0];
    // Coordinates of the hit along u and v.
    const float uu = glm::dot(u, u), uv = glm::dot(u, v), vv = glm::dot(v, v);
    const float hu = glm::dot(hit, u), hv = glm::dot(hit, v);
    const float determinant = uu * vv - uv * uv;
    if (determinant > 0) {
      const float s = (hu * vv - hv * uv) / determinant;
      const float t = (hv * uu - hu * uv) / determinant;
      if (s >= 0 && s <= 1 && t >= 0 && t <= 1) best = 1;
    }
  }
  return best;
}

}  // namespace qv
