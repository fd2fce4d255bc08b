/*
 * Keeps each Rigidbody and its Bullet body in step. Rebuild makes the shape and the body and puts
 * it into the world through ApplyKind; it has to run before Before, After or ApplyMass, which use
 * the Bullet body unchecked. Before carries changed settings, moves, velocities and gathered
 * forces into Bullet ahead of a step, and After brings pose and velocity back, applying drag and
 * the spin limit itself. The synced and applied fields hold what was last exchanged, so only
 * differences are sent.
 */
#include "engine/physics/body_sync.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"

namespace qv {
namespace {

// Stands in for the shape of a body that has no collider yet: it falls and
// spins but touches nothing.
btCollisionShape& PlaceholderShape() {
  static btSphereShape shape(0.05f);
  return shape;
}

// Bullet takes mass 0 as static, so a dynamic body gets at least a tiny mass.
float UsableMass(const Rigidbody& body) { return std::max(body.mass, 1e-4f); }

// The interpolation pose moves along, so the jump does not look like motion between the two. The
// world inertia depends on the rotation and is refreshed with it.
void Teleport(btRigidBody& body, const btTransform& pose) {
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.updateInertiaTensor();
}

btVector3 Inertia(const btCollisionShape& shape, float mass) {
  btVector3 inertia(0, 0, 0);
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    const int children = compound.getNumChildShapes();
    if (children == 0) return btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
    // Every part gets an equal share of the mass, whatever its size.
    const float share = mass / static_cast<float>(children);
    for (int i = 0; i < children; ++i) {
      btVector3 own(0, 0, 0);
      compound.getChildShape(i)->calculateLocalInertia(share, own);
      // For a share of 1 and a part 3 along x, the offset adds (0, 9, 9): nothing about x, 9 about
      // y and z.
      const btVector3 d = compound.getChildTransform(i).getOrigin();
      // Parallel axes: each part's inertia about the body's origin.
      inertia += own + share * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                         d.x() * d.x() + d.y() * d.y());
    }
    return inertia;
  }
  shape.calculateLocalInertia(mass, inertia);
  return inertia;
}

}  // namespace

void BodySync::RemoveFromWorld(btDiscreteDynamicsWorld& world, Rigidbody& body) {
  // A body has a broadphase handle only while it is in a world, so removing it twice does no harm.
  if (body.body_ && body.body_->getBroadphaseHandle()) world.removeRigidBody(body.body_.get());
}

void BodySync::Rebuild(btDiscreteDynamicsWorld& world, Rigidbody& body) {
  // The body leaves the world first, because the old compound is freed below while the Bullet body
  // may still point at it.
  RemoveFromWorld(world, body);
  Transform& transform = body.transform();
  const Vec3 origin = transform.position();
  const Quat rotation = transform.rotation();
  const Quat toBody = glm::inverse(rotation);

  btCollisionShape* shape = &PlaceholderShape();
  body.compound_.reset();
  // A single collider centred on the body's own object would sit at the identity pose, so its
  // shape is used without a compound around it.
  const bool direct = body.solids_.size() == 1 && &body.solids_[0]->gameObject() == &body.gameObject() &&
                      body.solids_[0]->center == Vec3(0, 0, 0);
  if (direct) {
    shape = body.solids_[0]->shape_.get();
    body.solids_[0]->childIndex_ = 0;
  } else if (!body.solids_.empty()) {
    body.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids_.size()));
    for (std::size_t i = 0; i < body.solids_.size(); ++i) {
      Collider& c = *body.solids_[i];
      // World centre taken into the body's frame: with an unrotated body at (10, 0, 0), a collider
      // centre at (12, 0, 0) becomes (2, 0, 0).
      const Vec3 at = toBody * (c.transform().TransformPoint(c.center) - origin);
      // The compound does not own its children; the colliders' shapes must outlive it.
      body.compound_->addChildShape(ToBullet(at, toBody * c.transform().rotation()), c.shape_.get());
      c.childIndex_ = static_cast<int>(i);
    }
    shape = body.compound_.get();
  }

  if (!body.body_) {
    btRigidBody::btRigidBodyConstructionInfo info(UsableMass(body), nullptr, shape, Inertia(*shape, UsableMass(body)));
    // After applies drag itself; Bullet's damping on top would slow the body twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    body.body_ = std::make_unique<btRigidBody>(info);
    body.body_->setUserPointer(&body);
    body.body_->setUserIndex(1);
    Teleport(*body.body_, ToBullet(origin, rotation));
  } else {
    // The existing Bullet body is reused, so its pose and velocity survive a change of colliders.
    body.body_->setCollisionShape(shape);
  }
  btRigidBody& b = *body.body_;
  // The first solid's material stands for the whole body.
  const PhysicsMaterial material = body.solids_.empty() ? PhysicsMaterial{} : body.solids_[0]->material;
  b.setFriction(material.friction);
  b.setRestitution(material.bounciness);
  b.setRollingFriction(material.rollingFriction);

  // Balls are fast and small next to the roads: sweep them between steps.
  float smallest = 0;
  for (Collider* c : body.solids_) {
    if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
      const float r = sphere->WorldRadius(c->transform().lossyScale());
      smallest = smallest == 0 ? r : std::min(smallest, r);
    }
  }
  // Radii 0.5 and 0.2 give a threshold of 0.1 and a swept radius of 0.16. Without spheres both are
  // 0, which turns the sweep off.
  b.setCcdMotionThreshold(smallest * 0.5f);
  b.setCcdSweptSphereRadius(smallest * 0.8f);

  ApplyKind(world, body);
  body.shapeDirty_ = false;
}

void BodySync::ApplyKind(btDiscreteDynamicsWorld& world, Rigidbody& body) {
  // Bullet sorts a body by its flags when it is added, so it is taken out, changed and added
  // again.
  RemoveFromWorld(world, body);
  btRigidBody& b = *body.body_;
  const int kinds = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                    btCollisionObject::CF_NO_CONTACT_RESPONSE;
  int flags = b.getCollisionFlags() & ~kinds;
  if (body.isKinematic) {
    // Mass 0 makes Bullet raise the static flag; setCollisionFlags below overwrites that with the
    // flags gathered here, so it must come later.
    b.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    body.velocity = body.angularVelocity = body.syncedVelocity_ = body.syncedAngularVelocity_ = Vec3(0, 0, 0);
    // Makes both poses equal, so the first kinematic step measures no false movement.
    b.setInterpolationWorldTransform(b.getWorldTransform());
  } else {
    ApplyMass(body);
  }
  if (body.solids_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.setCollisionFlags(flags);
  b.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  world.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Adding the body skips gravity when the flag is set, so an earlier value has to be cleared by
  // hand.
  if (!body.useGravity) b.setGravity(btVector3(0, 0, 0));
  // Nothing the player can push may fall asleep, and kinematic bodies must
  // stay awake for Bullet to measure their motion.
  b.forceActivationState(DISABLE_DEACTIVATION);
  body.appliedKinematic_ = body.isKinematic;
  body.appliedGravity_ = body.useGravity;
}

void BodySync::ApplyMass(Rigidbody& body) {
  btRigidBody& b = *body.body_;
  b.setMassProps(UsableMass(body), Inertia(*b.getCollisionShape(), UsableMass(body)));
  b.updateInertiaTensor();
  // Stores the mass as set, not the usable one: with mass 0, storing 0.0001 would make Before see
  // a change at every step.
  body.appliedMass_ = body.mass;
}

void BodySync::Before(btDiscreteDynamicsWorld& world, Rigidbody& body, float dt) {
  btRigidBody& b = *body.body_;
  // Comes first because turning dynamic applies the mass as well. A mass changed while kinematic
  // waits until then.
  if (body.isKinematic != body.appliedKinematic_) ApplyKind(world, body);
  if (!body.isKinematic && body.mass != body.appliedMass_) ApplyMass(body);
  if (body.useGravity != body.appliedGravity_) {
    b.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(body.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    body.appliedGravity_ = body.useGravity;
  }
  FollowTransform(body, dt);
  if (body.isKinematic) {
    // Forces gathered while kinematic are dropped, or they would all strike once the body turns
    // dynamic. FollowTransform has already used any pending move.
    body.pending_ = {};
    return;
  }
  // Sent only if the game changed it since After stored both; otherwise Bullet's own velocity
  // stands.
  if (body.velocity != body.syncedVelocity_) b.setLinearVelocity(ToBullet(body.velocity));
  if (body.angularVelocity != body.syncedAngularVelocity_) b.setAngularVelocity(ToBullet(body.angularVelocity));
  ApplyPending(body);
  // Read after ApplyPending so that impulses are included; StepVelocity reports this value.
  body.stepVelocity_ = FromBullet(b.getLinearVelocity()) + body.frameVelocity_;
  b.setLinearVelocity(ToBullet(body.stepVelocity_));
}

void BodySync::FollowTransform(Rigidbody& body, float dt) {
  btRigidBody& b = *body.body_;
  Transform& t = body.transform();
  Rigidbody::Pending& p = body.pending_;
  body.frameVelocity_ = Vec3(0, 0, 0);
  if (p.hasPosition || p.hasRotation) {
    // If only one of position and rotation was asked for, the other stays as Bullet has it.
    const Vec3 position = p.hasPosition ? p.position : FromBullet(b.getWorldTransform().getOrigin());
    const Quat rotation = p.hasRotation ? p.rotation : FromBullet(b.getWorldTransform().getRotation());
    p.hasPosition = p.hasRotation = false;
    if (body.isKinematic) {
      b.setWorldTransform(ToBullet(position, rotation));  // Bullet turns the move into velocity
    } else {
      Teleport(b, ToBullet(position, rotation));
    }
    t.SetPositionAndRotation(position, rotation);
    MarkSynced(body);
    return;
  }
  if (t.WorldStamp() == body.syncedStamp_) return;
  const Vec3 position = t.position();
  const btTransform pose = ToBullet(position, t.rotation());
  if (body.isKinematic) {
    b.setWorldTransform(pose);
  } else {
    // Moved only because a parent moved: the body rides along, and the ride
    // is part of its velocity during the step so that what it rests on
    // (moving the same way) does not drag at it.
    const bool carried = t.parent() && t.parent() == body.syncedParent_ &&
                         t.localPosition() == body.syncedLocalPosition_ &&
                         t.localRotation() == body.syncedLocalRotation_;
    // Needs a non-zero dt. A parent moving 0.1 in 0.02 s gives 5 units per second; the teleport
    // has already moved the body by 0.1, so After takes 5 × 0.02 back off.
    if (carried) body.frameVelocity_ = (position - FromBullet(b.getWorldTransform().getOrigin())) / dt;
    Teleport(b, pose);
  }
  MarkSynced(body);
}

void BodySync::ApplyPending(Rigidbody& body) {
  btRigidBody& b = *body.body_;
  Rigidbody::Pending& p = body.pending_;
  if (!p.Any()) return;
  const float mass = UsableMass(body);
  Vec3 force = p.force + p.acceleration * mass;
  const Vec3 position = FromBullet(b.getWorldTransform().getOrigin());
  for (const auto& e : p.explosions) {
    const Vec3 away = position - e.centre;
    const float distance = glm::length(away);
    // Also covers radius 0, which would divide by zero below.
    if (distance >= e.radius) continue;
    // At the very centre there is no direction away, so the push goes up.
    const Vec3 direction = distance > 1e-6f ? away / distance : Up;
    // Falls off linearly: force 100 and radius 4 at distance 1 give 75.
    force += direction * (e.force * (1 - distance / e.radius));
  }
  b.applyCentralForce(ToBullet(force));
  // Impulses change the velocity at once, 6 on mass 2 adding 3, while forces act through the
  // coming step.
  b.setLinearVelocity(b.getLinearVelocity() + ToBullet(p.impulse / mass + p.velocityChange));
  b.updateInertiaTensor();
  const btMatrix3x3 inverseInertia = b.getInvInertiaTensorWorld();
  const btMatrix3x3 inertia = inverseInertia.inverse();
  b.applyTorque(ToBullet(p.torque) + inertia * ToBullet(p.angularAcceleration));
  b.setAngularVelocity(b.getAngularVelocity() + inverseInertia * ToBullet(p.angularImpulse) +
                       ToBullet(p.angularVelocityChange));
  p.explosions.clear();
  // The emptied list is moved out and back so that resetting p keeps its allocated memory.
  auto kept = std::move(p.explosions);
  p = {};
  p.explosions = std::move(kept);
}

void BodySync::After(Rigidbody& body, float dt) {
  if (body.isKinematic) return;
  btRigidBody& b = *body.body_;
  btTransform pose = b.getWorldTransform();
  if (body.frameVelocity_ != Vec3(0, 0, 0)) {
    // The ride was already given by the teleport before the step.
    pose.setOrigin(pose.getOrigin() - ToBullet(body.frameVelocity_ * dt));
    Teleport(b, pose);
  }
  Vec3 v = FromBullet(b.getLinearVelocity()) - body.frameVelocity_;
  Vec3 w = FromBullet(b.getAngularVelocity());
  // Dividing by 1 + drag · dt never reverses the motion for drag of 0 or more: drag 2 over 0.5 s
  // halves the speed.
  v *= 1 / (1 + body.drag * dt);
  w *= 1 / (1 + body.angularDrag * dt);
  const float spin = glm::length(w);
  // Spin 10 with a limit of 7 is scaled by 0.7. A negative limit counts as 0, and spin > 0 then
  // prevents a division by zero.
  if (spin > body.maxAngularVelocity && spin > 0) w *= std::max(body.maxAngularVelocity, 0.0f) / spin;
  b.setLinearVelocity(ToBullet(v));
  b.setAngularVelocity(ToBullet(w));
  body.velocity = body.syncedVelocity_ = v;
  body.angularVelocity = body.syncedAngularVelocity_ = w;
  body.transform().SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
}

void BodySync::MarkSynced(Rigidbody& body) {
  Transform& t = body.transform();
  body.syncedStamp_ = t.WorldStamp();
  // Parent and local pose are kept so that FollowTransform can tell a ride on a moving parent from
  // a move of the body itself.
  body.syncedParent_ = t.parent();
  body.syncedLocalPosition_ = t.localPosition();
  body.syncedLocalRotation_ = t.localRotation();
}

Vec3 BodySync::StepVelocity(const Rigidbody& body) {
  if (!body.body_) return Vec3(0, 0, 0);
  // A kinematic body has no stepVelocity_ set by Before; Bullet's measured velocity serves
  // instead.
  if (body.isKinematic) return FromBullet(body.body_->getLinearVelocity());
  return body.stepVelocity_;
}

}  // namespace qv
