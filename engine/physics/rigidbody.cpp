/*
 * Gathers what code asks of a body and holds it until a physics step takes it up. Forces, torques,
 * explosions and target poses collect in pending_, while mass, drag and the like are plain fields.
 * Enabling looks the physics world up once and registers the body there; disabling and destruction
 * report to that same world.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace qv {

// Tests for exact zeros, so pushes that cancel out count as nothing. Target poses are not covered:
// hasPosition and hasRotation have to be asked separately.
bool Rigidbody::Pending::Any() const {
  const Vec3 zero(0, 0, 0);
  return force != zero || acceleration != zero || impulse != zero || velocityChange != zero || torque != zero ||
         angularAcceleration != zero || angularImpulse != zero || angularVelocityChange != zero ||
         !explosions.empty();
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world lists bodies by raw pointer and must drop this one before it goes. A body never
  // enabled has no world to tell.
  if (world_) world_->ForgetBody(*this);
}

void Rigidbody::DeclareFields(FieldList& fields) {
  fields.Add("mass", mass);
  fields.Add("drag", drag);
  fields.Add("angularDrag", angularDrag);
  fields.Add("useGravity", useGravity);
  fields.Add("isKinematic", isKinematic);
  fields.Add("velocity", velocity);
  fields.Add("angularVelocity", angularVelocity);
  fields.Add("maxAngularVelocity", maxAngularVelocity);
}

void Rigidbody::OnEnable() {
  if (!world_) world_ = gameObject().engine().GetSystem<PhysicsWorld>();
  if (world_) world_->BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->BodyDisabled(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  // Modes differ in unit, so each has its own sum: two Force calls of 10 N leave 20 N pending.
  switch (mode) {
    case ForceMode::Force: pending_.force += force; break;
    case ForceMode::Acceleration: pending_.acceleration += force; break;
    case ForceMode::Impulse: pending_.impulse += force; break;
    case ForceMode::VelocityChange: pending_.velocityChange += force; break;
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pending_.torque += torque; break;
    case ForceMode::Acceleration: pending_.angularAcceleration += torque; break;
    case ForceMode::Impulse: pending_.angularImpulse += torque; break;
    case ForceMode::VelocityChange: pending_.angularVelocityChange += torque; break;
  }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius) {
  if (radius <= 0) return;
  pending_.explosions.push_back({force, centre, radius});
}

void Rigidbody::MovePosition(const Vec3& position) {
  pending_.hasPosition = true;
  pending_.position = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  pending_.hasRotation = true;
  // Normalised so that (2, 0, 0, 0) is kept as the pure rotation (1, 0, 0, 0). Unlike forces, a
  // later call replaces the earlier one.
  pending_.rotation = glm::normalize(rotation);
}

Vec3 Rigidbody::position() const {
  if (body_) return FromBullet(body_->getWorldTransform().getOrigin());
  return transform().position();
}

}  // namespace qv
