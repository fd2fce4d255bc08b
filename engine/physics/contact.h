#pragma once
// What a contact notification tells a behaviour: the collider it touches, that
// collider's body (null for static geometry) and how they met. Built by the
// physics world for the length of one callback.

#include <array>
#include <cstddef>

#include "engine/core/math.h"

namespace qv {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  // Points from the other collider towards the one receiving the notification.
  Vec3 normal{0, 1, 0};
  float separation = 0;  // negative while the two overlap
};

struct Contact {
  static constexpr std::size_t maxPoints = 4;

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null
  Collider* thisCollider = nullptr;
  // The other's velocity minus this one's, measured before the step in which
  // they first touched; it stays the same for stay and exit.
  Vec3 relativeVelocity{0, 0, 0};
  std::array<ContactPoint, maxPoints> points{};
  std::size_t pointCount = 0;

  const ContactPoint& GetContact(std::size_t index) const { return points.at(index); }
};

}  // namespace qv
