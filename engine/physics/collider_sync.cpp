/*
 * Builds a collider's shape and keeps the standalone Bullet body that carries it in line with the
 * collider's fields and transform. The shape must exist before AddStandalone, which hands Bullet a
 * raw pointer to it. PlaceStandalone then follows the transform, re-adding static geometry once
 * when it first moves.
 */
#include "engine/physics/collider_sync.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace qv {

bool ColliderSync::BuildShape(Collider& collider) {
  const Vec3 scale = collider.transform().lossyScale();
  auto shape = collider.BuildShape(scale);
  collider.builtScale_ = scale;
  if (!shape) return false;
  // Frees the previous shape, so a standalone body built on it needs AddStandalone before Bullet
  // uses it again.
  collider.shape_ = std::move(shape);
  return true;
}

Vec3 ColliderSync::WorldCentre(const Collider& collider) {
  return collider.transform().TransformPoint(collider.center);
}

void ColliderSync::AddStandalone(btDiscreteDynamicsWorld& world, Collider& collider) {
  // Bullet sorts bodies into static and non-static as they are added, so new flags need a removal
  // and a fresh add.
  RemoveStandalone(world, collider);
  const btTransform pose = ToBullet(WorldCentre(collider), collider.transform().rotation());
  if (!collider.standalone_) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, collider.shape_.get());
    collider.standalone_ = std::make_unique<btRigidBody>(info);
    collider.standalone_->setUserPointer(&collider);
    collider.standalone_->setUserIndex(2);
  }
  btRigidBody& object = *collider.standalone_;
  object.setCollisionShape(collider.shape_.get());
  object.setWorldTransform(pose);
  // Equal poses mean a start at rest: Bullet takes a kinematic body's velocity from the gap
  // between them.
  object.setInterpolationWorldTransform(pose);
  object.setFriction(collider.material.friction);
  object.setRestitution(collider.material.bounciness);
  object.setRollingFriction(collider.material.rollingFriction);
  // Triggers of bodies travel with their body; moved static geometry moves.
  const bool moving = collider.owner_ || collider.movedStatic_;
  int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                              btCollisionObject::CF_STATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  world.addRigidBody(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Still static geometry rests; anything that moves stays awake so Bullet
  // keeps measuring its velocity.
  object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void ColliderSync::RemoveStandalone(btDiscreteDynamicsWorld& world, Collider& collider) {
  // The broadphase handle is null outside a world, which makes a repeated removal harmless.
  if (collider.standalone_ && collider.standalone_->getBroadphaseHandle()) {
    world.removeRigidBody(collider.standalone_.get());
  }
}

void ColliderSync::PlaceStandalone(btDiscreteDynamicsWorld& world, Collider& collider) {
  if (!collider.standalone_) return;
  if (!collider.owner_ && !collider.movedStatic_) {
    collider.movedStatic_ = true;
    AddStandalone(world, collider);
  }
  // The interpolation pose stays behind on purpose: a 0.1 unit move in a 0.02 s step reads as 5
  // units per second.
  collider.standalone_->setWorldTransform(ToBullet(WorldCentre(collider), collider.transform().rotation()));
}

}  // namespace qv
