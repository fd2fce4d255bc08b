/*
 * Ties a collider's life to the physics world: enabling looks the world up until one is found and
 * reports to it, while disabling, refreshing and destruction go through the same pointer and do
 * nothing without it.
 */
#include "engine/physics/collider.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace qv {

Collider::Collider() = default;

Collider::~Collider() {
  // The derived part is already gone here, so BuildShape can no longer be called.
  if (world_) world_->ForgetCollider(*this);
}

void Collider::DeclareFields(FieldList& fields) {
  fields.Add("isTrigger", isTrigger);
  fields.Add("center", center);
  fields.Add("friction", material.friction);
  fields.Add("bounciness", material.bounciness);
  fields.Add("rollingFriction", material.rollingFriction);
}

void Collider::OnEnable() {
  if (!world_) world_ = gameObject().engine().GetSystem<PhysicsWorld>();
  if (world_) world_->ColliderEnabled(*this);
}

void Collider::OnDisable() {
  if (world_) world_->ColliderDisabled(*this);
}

void Collider::Refresh() {
  if (world_ && registered_) world_->ColliderChanged(*this);
}

}  // namespace qv
