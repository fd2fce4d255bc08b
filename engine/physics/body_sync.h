#pragma once
// The bridge between a Rigidbody's fields and its Bullet body: building it
// from its colliders, taking in what code changed before a step, and writing
// the outcome back after it. Used by the physics world only.

#include "engine/core/math.h"

class btDiscreteDynamicsWorld;

namespace qv {

class Rigidbody;

class BodySync {
 public:
  // (Re)builds the body's shape and mass from its colliders, keeping its
  // velocity; adds it to the world.
  static void Rebuild(btDiscreteDynamicsWorld& world, Rigidbody& body);
  static void RemoveFromWorld(btDiscreteDynamicsWorld& world, Rigidbody& body);
  // Fields, transform moves, forces; before the world step.
  static void Before(btDiscreteDynamicsWorld& world, Rigidbody& body, float dt);
  // Drag, the angular limit, velocities and pose back to the component.
  static void After(Rigidbody& body, float dt);
  // Remembers the transform as the body last saw it, so that only later
  // moves by code count as moves.
  static void MarkSynced(Rigidbody& body);
  // World velocity of the body during the step just taken.
  static Vec3 StepVelocity(const Rigidbody& body);

 private:
  static void ApplyKind(btDiscreteDynamicsWorld& world, Rigidbody& body);
  static void ApplyMass(Rigidbody& body);
  static void FollowTransform(Rigidbody& body, float dt);
  static void ApplyPending(Rigidbody& body);
};

}  // namespace qv
