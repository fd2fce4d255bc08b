/*
 * Ties a body to another body, or to the world, with a Bullet hinge, and drives it with a spring
 * worked out here. The component only registers itself; the physics world calls Build once the
 * bodies exist, BeforeStep ahead of each step, and Drop before a body goes. Build records the axis
 * and the rest pose, and the angle, the velocity and the spring all depend on what it recorded.
 */
#include "engine/physics/hinge_joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace qv {
namespace {

float WrapRadians(float angle) { return std::remainder(angle, 2 * Pi); }

Quat BodyRotation(const Rigidbody& body) {
  return FromBullet(PhysicsWorld::BulletBody(body)->getWorldTransform().getRotation());
}

}  // namespace

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
  // The world holds a plain pointer to this joint. world_ is null once the joint is disabled or
  // the world itself has gone.
  if (world_) world_->ForgetJoint(*this);
}

void HingeJoint::DeclareFields(FieldList& fields) {
  fields.Add("connectedBody", connectedBody);
  fields.Add("anchor", anchor);
  fields.Add("axis", axis);
  fields.Add("useLimits", useLimits);
  fields.Add("minAngle", minAngle);
  fields.Add("maxAngle", maxAngle);
  fields.Add("useSpring", useSpring);
  fields.Add("springStrength", spring.strength);
  fields.Add("springDamper", spring.damper);
  fields.Add("springTargetAngle", spring.targetAngle);
}

void HingeJoint::OnEnable() {
  if (!world_) world_ = gameObject().engine().GetSystem<PhysicsWorld>();
  if (world_) world_->JointEnabled(*this);
}

void HingeJoint::OnDisable() {
  if (world_) world_->JointDisabled(*this);
}

void HingeJoint::SetUseSpring(bool on) {
  useSpring = on;
  // Before Build both pointers are null and only the flag changes. Writing the field directly
  // would not wake a sleeping body.
  for (Rigidbody* body : {builtBody_, builtConnected_}) {
    if (btRigidBody* b = body ? PhysicsWorld::BulletBody(*body) : nullptr) b->activate(true);
  }
}

Quat HingeJoint::ConnectedRotation() const {
  return builtConnected_ ? BodyRotation(*builtConnected_) : IdentityRotation();
}

float HingeJoint::AngleRadians() const {
  if (!constraint_) return 0;
  const Quat relative = glm::inverse(ConnectedRotation()) * BodyRotation(*builtBody_);
  const Quat turn = relative * glm::inverse(restRelative_);
  // A quaternion holds the half angle, hence the doubling: a quarter turn has 0.707 along the axis
  // and 0.707 in w, so atan2 gives 45 degrees and the result is 90. The negated quaternion is the
  // same turn but gives -270, which the wrap brings back to 90.
  return WrapRadians(2 * std::atan2(glm::dot(Vec3(turn.x, turn.y, turn.z), worldAxisAtRest_), turn.w));
}

float HingeJoint::angle() const { return AngleRadians() * Rad2Deg; }

float HingeJoint::velocity() const {
  if (!constraint_) return 0;
  const Vec3 axisNow = ConnectedRotation() * worldAxisAtRest_;
  Vec3 spin = FromBullet(PhysicsWorld::BulletBody(*builtBody_)->getAngularVelocity());
  if (builtConnected_) spin -= FromBullet(PhysicsWorld::BulletBody(*builtConnected_)->getAngularVelocity());
  return glm::dot(spin, axisNow) * Rad2Deg;
}

bool HingeJoint::Build(btDiscreteDynamicsWorld& world) {
  Rigidbody* body = GetComponent<Rigidbody>();
  Rigidbody* connected = connectedBody.Get();
  btRigidBody* a = body ? PhysicsWorld::BulletBody(*body) : nullptr;
  btRigidBody* b = connected ? PhysicsWorld::BulletBody(*connected) : nullptr;
  // A connected body without a Bullet body means wait; going on would hinge this one to the world
  // instead.
  if (!a || (connected && !b)) return false;
  const Transform& frame = body->transform();
  // Bullet's body frame has no scale, so the pivot takes it: an anchor at x = 1 on an object
  // scaled by 2 lies at 2.
  const Vec3 pivot = anchor * frame.lossyScale();
  const Vec3 localAxis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Right;
  const Quat rotation = frame.rotation();
  const Vec3 worldPivot = frame.position() + rotation * pivot;
  const Vec3 worldAxis = rotation * localAxis;
  if (b) {
    const Quat toConnected = glm::inverse(connected->transform().rotation());
    const Vec3 pivotInB = toConnected * (worldPivot - connected->transform().position());
    worldAxisAtRest_ = toConnected * worldAxis;
    restRelative_ = toConnected * rotation;
    constraint_ = std::make_unique<btHingeConstraint>(*a, *b, ToBullet(pivot), ToBullet(pivotInB),
                                                      ToBullet(localAxis), ToBullet(worldAxisAtRest_), false);
  } else {
    worldAxisAtRest_ = worldAxis;
    restRelative_ = rotation;
    constraint_ = std::make_unique<btHingeConstraint>(*a, ToBullet(pivot), ToBullet(localAxis), false);
  }
  builtBody_ = body;
  builtConnected_ = connected;
  world.addConstraint(constraint_.get(), true);
  // Pretends the opposite was applied last, so that ApplyLimits cannot return early on a new
  // constraint.
  appliedLimits_ = !useLimits;
  ApplyLimits();
  return true;
}

void HingeJoint::Drop(btDiscreteDynamicsWorld& world) {
  // The world must let go of the constraint before it is freed. A later Build makes a new one,
  // with a new rest pose.
  if (constraint_) world.removeConstraint(constraint_.get());
  constraint_.reset();
  builtBody_ = builtConnected_ = nullptr;
}

void HingeJoint::ApplyLimits() {
  if (useLimits == appliedLimits_ && minAngle == appliedMin_ && maxAngle == appliedMax_) return;
  appliedLimits_ = useLimits;
  appliedMin_ = minAngle;
  appliedMax_ = maxAngle;
  if (useLimits) {
    constraint_->setLimit(minAngle * Deg2Rad, maxAngle * Deg2Rad);
  } else {
    constraint_->setLimit(1, -1);  // low above high: free
  }
}

void HingeJoint::BeforeStep(float dt) {
  ApplyLimits();
  if (!useSpring) return;
  btRigidBody& a = *PhysicsWorld::BulletBody(*builtBody_);
  btRigidBody* b = builtConnected_ ? PhysicsWorld::BulletBody(*builtConnected_) : nullptr;
  const btVector3 axisNow = ToBullet(ConnectedRotation() * worldAxisAtRest_);
  float inverseInertia = axisNow.dot(a.getInvInertiaTensorWorld() * axisNow);
  if (b) inverseInertia += axisNow.dot(b->getInvInertiaTensorWorld() * axisNow);
  if (inverseInertia <= 0) return;
  const float inertia = 1 / inverseInertia;
  btVector3 spin = a.getAngularVelocity();
  if (b) spin -= b->getAngularVelocity();
  const float rate = spin.dot(axisNow);
  const float error = WrapRadians(spring.targetAngle * Deg2Rad - AngleRadians());
  // Implicit spring and damper: stiff springs stay stable at the fixed step.
  const float k = std::max(spring.strength, 0.0f);
  const float c = std::max(spring.damper, 0.0f);
  // The rate at the end of the step, with the spring's error and the damping taken at that later
  // moment. With inertia 1, rate 0, dt 0.01, strength 100, damper 10 and error 1 it is 1 / (1 +
  // 0.1 + 0.01), about 0.9.
  const float next = (inertia * rate + dt * k * error) / (inertia + dt * c + dt * dt * k);
  const btVector3 impulse = axisNow * (inertia * (next - rate));
  a.applyTorqueImpulse(impulse);
  if (b) b->applyTorqueImpulse(-impulse);
}

}  // namespace qv
