#pragma once
// The bridge between a collider and its Bullet objects: its shape, and the
// standalone object that static geometry and triggers stand as. Used by the
// physics world only.

#include "engine/core/math.h"

class btDiscreteDynamicsWorld;

namespace qv {

class Collider;

class ColliderSync {
 public:
  // Builds the shape at the object's present scale; false when the
  // collider's data cannot make one (already reported).
  static bool BuildShape(Collider& collider);
  // Static geometry and triggers: their own object in the world.
  static void AddStandalone(btDiscreteDynamicsWorld& world, Collider& collider);
  static void RemoveStandalone(btDiscreteDynamicsWorld& world, Collider& collider);
  // Places a standalone object where its transform is. Static geometry that
  // moves becomes kinematic, so that what rests on it feels its motion.
  static void PlaceStandalone(btDiscreteDynamicsWorld& world, Collider& collider);
  // Where the shape sits in the world.
  static Vec3 WorldCentre(const Collider& collider);
};

}  // namespace qv
