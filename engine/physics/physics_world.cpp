/*
 * Runs the Bullet world and keeps it in step with the scene's colliders, bodies and joints.
 * Components register here, and their Bullet objects are made during the next step, once it is
 * known which body each collider belongs to. A step pushes scene changes into Bullet, simulates,
 * writes the results back, then gathers touching pairs for the tracker. The lists hold plain
 * pointers, so a component must be taken off before it dies, and whatever points at a Bullet
 * object is dropped before that object is freed.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/body_sync.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_sync.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace qv {
namespace {

// Points this far apart still count as touching, so that a ball rolling on
// a road does not flicker in and out of contact.
constexpr float contactSlop = 0.01f;

struct PairSide {
  Rigidbody* owner = nullptr;
  bool trigger = false;
  bool dynamic = false;
  bool solid = true;  // a body without colliders touches nothing
};

PairSide SideOf(const btCollisionObject& object) {
  PairSide side;
  if (Rigidbody* body = PhysicsWorld::BodyOf(object)) {
    side.owner = body;
    side.dynamic = !object.isStaticOrKinematicObject();
    side.solid = !object.hasContactResponse() ? false : true;
    return side;
  }
  auto* collider = static_cast<Collider*>(object.getUserPointer());
  side.owner = collider->attachedRigidbody();
  side.trigger = collider->isTrigger;
  side.dynamic = side.owner && !side.owner->isKinematic;
  return side;
}

// Decides which pairs Bullet looks at: never two parts of one body, never two
// pieces of static geometry, never two solids that are both moved by code.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const PairSide a = SideOf(*static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const PairSide b = SideOf(*static_cast<btCollisionObject*>(proxy1->m_clientObject));
    if (!a.solid || !b.solid) return false;
    if (!a.owner && !b.owner) return false;
    // A body's triggers have Bullet objects of their own, so they would otherwise pair with its
    // solids.
    if (a.owner == b.owner) return false;
    // A kinematic platform against a static wall gives false four times and is skipped; the same
    // platform against a static trigger passes.
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
  }
};

// Bullet would multiply the two values: 0.2 and 0.8 would give 0.16, where the average gives 0.5.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageBounciness(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
btScalar AverageRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRollingFriction() + b->getRollingFriction()) * 0.5f;
}

// Bullet's pools are laid out (and so made resident) whole when the world is
// made: 4,096 contact manifolds by default, about 3.5 MB. A course has a few
// dozen touching pairs at most; past the pools Bullet allocates as needed.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

template <class T>
void EraseAll(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<PairFilter>()) {
  world_->setGravity(ToBullet(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static geometry rests; anything that moves is kept awake, so only awake
  // objects need their bounds refreshed each step.
  world_->setForceUpdateAllAabbs(false);
  // These three are globals in Bullet, so they apply to every Bullet world in the process.
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageBounciness;
  gCalculateCombinedRollingFrictionCallback = &AverageRollingFriction;
}

PhysicsWorld::~PhysicsWorld() {
  // Each loop walks a copy, since unregistering erases from the list itself. Joints go first
  // because their constraints point at bodies, and clearing world_ keeps components that outlive
  // the world from calling into it.
  for (HingeJoint* joint : std::vector<HingeJoint*>(joints_)) {
    ForgetJoint(*joint);
    joint->world_ = nullptr;
  }
  for (Collider* collider : std::vector<Collider*>(colliders_)) {
    Unregister(*collider);
    collider->world_ = nullptr;
  }
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) {
    UnregisterBody(*body);
    body->world_ = nullptr;
  }
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBullet(gravity));
  // Bullet gives a body the world's gravity when it is added, so bodies already in the world have
  // to be told of a change.
  for (Rigidbody* body : bodies_) {
    if (body->body_ && body->useGravity && !body->isKinematic) body->body_->setGravity(ToBullet(gravity));
  }
}

void PhysicsWorld::SceneLoaded(std::string_view) {
  // The reset is only for an empty world, as objects still in it hold entries in the broadphase.
  // The solver's reset also puts back its random seed.
  if (world_->getNumCollisionObjects() != 0) return;
  broadphase_->resetPool(dispatcher_.get());
  solver_->reset();
}

// ---- Step --------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
  SyncStructure();
  for (Rigidbody* body : bodies_) {
    if (body->body_) BodySync::Before(*world_, *body, dt);
  }
  SyncCollidersBefore();
  SyncJointsBefore(dt);
  ForgetTriggerPoints();
  // With no substeps allowed, Bullet makes one step of exactly dt and does not interpolate.
  world_->stepSimulation(dt, 0, dt);
  for (Rigidbody* body : bodies_) {
    if (body->body_) BodySync::After(*body, dt);
  }
  MarkAllSynced();
  CollectPairs();
  tracker_.EndStep();
  // Dispatch waits until the loops over bodies and contact manifolds are done, as what it sets off
  // may add or remove objects.
  tracker_.Dispatch();
}

void PhysicsWorld::SyncStructure() {
  if (structureDirty_) {
    structureDirty_ = false;
    // A body that came or went may change the nearest body above a collider; only those whose
    // owner differs are taken apart.
    for (Collider* collider : colliders_) {
      if (collider->built_ && FindOwner(*collider) != collider->owner_) {
        DetachCollider(*collider);
        unbuilt_.push_back(collider);
      }
    }
  }
  if (!unbuilt_.empty()) {
    // The queue is emptied first, so a collider that cannot be built is not tried again, with its
    // error, at every step.
    auto waiting = std::move(unbuilt_);
    unbuilt_.clear();
    for (Collider* collider : waiting) BuildCollider(*collider);
  }
  for (Rigidbody* body : bodies_) {
    if (body->shapeDirty_ || !body->body_) {
      BodySync::Rebuild(*world_, *body);
      BodySync::MarkSynced(*body);
    }
  }
}

void PhysicsWorld::SyncCollidersBefore() {
  for (Collider* collider : colliders_) {
    if (!collider->built_) continue;
    const std::uint64_t stamp = collider->transform().WorldStamp();
    const bool moved = stamp != collider->syncedStamp_;
    if (moved) {
      collider->syncedStamp_ = stamp;
      // Scale is baked into the shape, so a change of scale needs a new one, while a move only
      // needs a new pose.
      if (collider->transform().lossyScale() != collider->builtScale_) {
        ColliderChanged(*collider);
        BuildCollider(*collider);
        if (Rigidbody* owner = collider->owner_) {
          // SyncStructure has already run for this step, so the body is rebuilt here or the step
          // would run without the solid.
          if (owner->shapeDirty_) BodySync::Rebuild(*world_, *owner);
        }
        continue;
      }
    }
    if (Rigidbody* owner = collider->owner_) {
      // Placed whether or not the stamp changed: for a dynamic body MarkAllSynced has already
      // stored the stamp left by the body's own motion, so moved would be false while the
      // trigger's Bullet object lags behind.
      if (collider->isTrigger) {
        ColliderSync::PlaceStandalone(*world_, *collider);
      } else if (moved && owner->compound_ && collider->childIndex_ >= 0) {
        const Transform& frame = owner->transform();
        const Quat toBody = glm::inverse(frame.rotation());
        // The centre as seen from the body: with the body at (5, 0, 0) turned 90 degrees about y,
        // a centre at (5, 0, -1) becomes (1, 0, 0).
        const Vec3 at = toBody * (ColliderSync::WorldCentre(*collider) - frame.position());
        owner->compound_->updateChildTransform(collider->childIndex_,
                                               ToBullet(at, toBody * collider->transform().rotation()));
      }
    } else if (moved) {
      ColliderSync::PlaceStandalone(*world_, *collider);
    }
  }
}

void PhysicsWorld::MarkAllSynced() {
  for (Rigidbody* body : bodies_) {
    // Motion that came from the solver must not look like a move by code at the next step.
    // Kinematic bodies are left out, since their motion does come from code.
    if (!body->body_ || body->isKinematic) continue;
    BodySync::MarkSynced(*body);
    for (Collider* c : body->solids_) c->syncedStamp_ = c->transform().WorldStamp();
    for (Collider* c : body->triggers_) c->syncedStamp_ = c->transform().WorldStamp();
  }
}

void PhysicsWorld::ForgetTriggerPoints() {
  // Bullet keeps old points for pairs without a response, however far they
  // have drifted; a trigger only cares about this step's overlap.
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    // Clearing removes the points but keeps the manifold, so the indices of this loop stay valid.
    // As this runs before the step, only points the step finds are left to collect.
    if (!manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse()) {
      manifold->clearManifold();
    }
  }
}

Vec3 PhysicsWorld::VelocityOf(const Collider& collider) {
  if (collider.owner_) return BodySync::StepVelocity(*collider.owner_);
  if (collider.movedStatic_ && collider.standalone_) return FromBullet(collider.standalone_->getLinearVelocity());
  return Vec3(0, 0, 0);
}

void PhysicsWorld::CollectPairs() {
  struct Touching {
    Collider* a;
    Collider* b;
    bool trigger;
    Contact contact;
  };
  tracker_.BeginStep();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    // A Bullet manifold holds at most four points, so it cannot yield more than four different
    // pairs.
    std::array<Touching, 4> found;
    std::size_t count = 0;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      Collider* a = ColliderOf(*manifold->getBody0(), point.m_index0);
      Collider* b = ColliderOf(*manifold->getBody1(), point.m_index1);
      if (!a || !b) continue;
      const bool trigger = a->isTrigger || b->isTrigger;
      // A point the solver pushed on this step is a touch even if it has
      // already been pushed apart; waiting for the next step would report a
      // hard hit with its rebound speed instead of its approach speed.
      const bool pushed = !trigger && point.getAppliedImpulse() > 0;
      // A gap of 0.005 m is a touch for solids but not for a trigger, which needs a gap of zero or
      // less; 0.02 m counts only if the solver pushed there.
      if (point.getDistance() > (trigger ? 0.0f : contactSlop) && !pushed) continue;
      auto it = std::find_if(found.begin(), found.begin() + static_cast<long>(count),
                             [&](const Touching& t) { return t.a == a && t.b == b; });
      if (it == found.begin() + static_cast<long>(count)) {
        if (count == found.size()) continue;
        found[count] = {a, b, trigger, {}};
        it = found.begin() + static_cast<long>(count++);
      }
      Contact& contact = it->contact;
      if (contact.pointCount == Contact::maxPoints) continue;
      ContactPoint& cp = contact.points[contact.pointCount++];
      cp.point = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
      cp.normal = FromBullet(point.m_normalWorldOnB);
      cp.separation = point.getDistance();
    }
    for (std::size_t k = 0; k < count; ++k) {
      Touching& t = found[k];
      // The velocity of b as seen from a: if a moves at 3 along x towards a still b, this is -3
      // along x. The normal points from b to a, so their dot product is positive on approach, here
      // 3.
      t.contact.relativeVelocity = VelocityOf(*t.b) - VelocityOf(*t.a);
      tracker_.Report(*t.a, *t.b, t.trigger, t.contact);
    }
  }
}

// ---- Colliders -----------------------------------------------------------------

namespace {

// Closest hit that is neither a trigger nor part of the ignored body.
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
  SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
      : ClosestRayResultCallback(from, to), ignore_(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignore_) return false;
    if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* ignore_;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           const Rigidbody* ignore) const {
  const float length = glm::length(direction);
  // The direction may have any length but zero. hit is written only when the call returns true.
  if (length <= 0 || maxDistance <= 0) return false;
  const Vec3 end = origin + direction / length * maxDistance;
  const btCollisionObject* skipped = ignore ? BulletBody(*ignore) : nullptr;
  SolidRayCallback callback(ToBullet(origin), ToBullet(end), skipped);
  world_->rayTest(ToBullet(origin), ToBullet(end), callback);
  if (!callback.hasHit()) return false;
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = glm::normalize(FromBullet(callback.m_hitNormalWorld));
  // The fraction runs from 0 at the origin to 1 at maxDistance: 0.4 of 5 m is 2 m.
  hit.distance = callback.m_closestHitFraction * maxDistance;
  hit.collider = ColliderOf(*callback.m_collisionObject, -1);
  return true;
}

// Starts at the collider's own object and climbs, so the nearest body wins. A disabled body is
// passed over, and null makes the collider static geometry.
Rigidbody* PhysicsWorld::FindOwner(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
    if (body && body->registered_) return body;
  }
  return nullptr;
}

// Relies on solids_ having the same order as the compound's children. Without a compound or a
// usable index the first solid is given, and null if there is none.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) {
  if (object.getUserIndex() == 2) return static_cast<Collider*>(object.getUserPointer());
  Rigidbody* body = BodyOf(object);
  if (!body || body->solids_.empty()) return nullptr;
  if (body->compound_ && childIndex >= 0 && childIndex < static_cast<int>(body->solids_.size())) {
    return body->solids_[static_cast<std::size_t>(childIndex)];
  }
  return body->solids_.front();
}

// User index 1 marks a body and 2 a collider; checking it first is what makes the cast valid.
Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject& object) {
  return object.getUserIndex() == 1 ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}

void PhysicsWorld::ColliderEnabled(Collider& collider) {
  collider.world_ = this;
  if (collider.registered_) return;
  collider.registered_ = true;
  colliders_.push_back(&collider);
  // Only queued: the shape and the owner are worked out at the next step, when bodies enabled in
  // the meantime are known too.
  unbuilt_.push_back(&collider);
}

void PhysicsWorld::ColliderDisabled(Collider& collider) {
  if (!collider.registered_) return;
  // Unregister clears owner_, so the owner is kept here for the tracker.
  Handle<Rigidbody> owner(collider.owner_);
  Unregister(collider);
  collider.world_ = nullptr;
  // Last, as the callbacks it leads to may enable the collider again.
  tracker_.ColliderStopped(collider, owner, true);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (!collider.registered_) return;
  DetachCollider(collider);
  if (std::find(unbuilt_.begin(), unbuilt_.end(), &collider) == unbuilt_.end()) unbuilt_.push_back(&collider);
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
  if (!collider.registered_) return;
  Unregister(collider);
  tracker_.ColliderStopped(collider, {}, false);
}

void PhysicsWorld::Unregister(Collider& collider) {
  collider.registered_ = false;
  EraseAll(colliders_, &collider);
  EraseAll(unbuilt_, &collider);
  DetachCollider(collider);
}

void PhysicsWorld::BuildCollider(Collider& collider) {
  if (collider.built_ || !collider.registered_) return;
  Rigidbody* owner = FindOwner(collider);
  // A collider that cannot move is still accepted under a kinematic body, or with no body at all.
  if (owner && !collider.CanMove() && !owner->isKinematic) {
    Log::Error("collider on \"" + collider.gameObject().name() + "\": a " + std::string(collider.TypeName()) +
               " cannot belong to the moving body of \"" + owner->gameObject().name() + "\"; left out");
    return;
  }
  if (!ColliderSync::BuildShape(collider)) return;
  collider.owner_ = owner;
  collider.built_ = true;
  collider.syncedStamp_ = collider.transform().WorldStamp();
  // Solids of a body live inside its shape; triggers and unowned colliders need Bullet objects of
  // their own.
  if (collider.isTrigger || !owner) ColliderSync::AddStandalone(*world_, collider);
  if (!owner) return;
  if (collider.isTrigger) {
    owner->triggers_.push_back(&collider);
  } else {
    owner->solids_.push_back(&collider);
    owner->shapeDirty_ = true;
  }
}

void PhysicsWorld::DetachCollider(Collider& collider) {
  ColliderSync::RemoveStandalone(*world_, collider);
  if (Rigidbody* owner = collider.owner_) {
    EraseAll(owner->triggers_, &collider);
    const auto before = owner->solids_.size();
    EraseAll(owner->solids_, &collider);
    // The compound still points at this shape: rebuild before it goes.
    if (owner->solids_.size() != before && owner->body_) BodySync::Rebuild(*world_, *owner);
  }
  collider.owner_ = nullptr;
  collider.built_ = false;
  collider.movedStatic_ = false;
  collider.childIndex_ = -1;
}

// ---- Bodies --------------------------------------------------------------------

void PhysicsWorld::BodyEnabled(Rigidbody& body) {
  body.world_ = this;
  if (body.registered_) return;
  body.registered_ = true;
  bodies_.push_back(&body);
  structureDirty_ = true;
}

void PhysicsWorld::BodyDisabled(Rigidbody& body) {
  if (!body.registered_) return;
  UnregisterBody(body);
  body.world_ = nullptr;
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
  if (body.registered_) UnregisterBody(body);
}

void PhysicsWorld::UnregisterBody(Rigidbody& body) {
  body.registered_ = false;
  EraseAll(bodies_, &body);
  // Constraints point at the Bullet body, so they go before it is removed and freed.
  DropJointsOf(body);
  BodySync::RemoveFromWorld(*world_, body);
  std::vector<Collider*> members = body.solids_;
  members.insert(members.end(), body.triggers_.begin(), body.triggers_.end());
  body.solids_.clear();
  body.triggers_.clear();
  for (Collider* collider : members) {
    ColliderSync::RemoveStandalone(*world_, *collider);
    collider->owner_ = nullptr;
    collider->built_ = false;
    collider->childIndex_ = -1;
    // Back in the queue, they join a body further up at the next step or become static geometry.
    if (collider->registered_) unbuilt_.push_back(collider);
  }
  // The Bullet body points at the compound, so it is freed first.
  body.body_.reset();
  body.compound_.reset();
  body.velocity = body.angularVelocity = body.syncedVelocity_ = body.syncedAngularVelocity_ = Vec3(0, 0, 0);
  body.appliedMass_ = -1;
  body.shapeDirty_ = true;
  structureDirty_ = true;
}

// Null until the body is first built and again after it is unregistered, so callers must check
// unless they know it was built.
btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& body) { return body.body_.get(); }

// ---- Joints --------------------------------------------------------------------

void PhysicsWorld::JointEnabled(HingeJoint& joint) {
  joint.world_ = this;
  if (joint.registered_) return;
  joint.registered_ = true;
  joints_.push_back(&joint);
}

void PhysicsWorld::JointDisabled(HingeJoint& joint) {
  ForgetJoint(joint);
  joint.world_ = nullptr;
}

void PhysicsWorld::ForgetJoint(HingeJoint& joint) {
  if (!joint.registered_) return;
  joint.registered_ = false;
  joint.Drop(*world_);
  EraseAll(joints_, &joint);
}

void PhysicsWorld::DropJointsOf(Rigidbody& body) {
  for (HingeJoint* joint : joints_) {
    // Either end will do, as the constraint points at both. The joint stays in joints_, so it is
    // built again when its bodies return.
    if (joint->builtBody_ == &body || joint->builtConnected_ == &body) joint->Drop(*world_);
  }
}

void PhysicsWorld::SyncJointsBefore(float dt) {
  for (HingeJoint* joint : joints_) {
    // Build fails while a body is missing, so it is tried again at every step until it works.
    if (!joint->constraint_ && !joint->Build(*world_)) continue;
    joint->BeforeStep(dt);
  }
}

void PhysicsWorld::CountHeld(Holdings& held) const {
  held["physics.colliders"] = colliders_.size();
  held["physics.bodies"] = bodies_.size();
  held["physics.joints"] = joints_.size();
  held["physics.unbuilt"] = unbuilt_.size();
  // Counts bodies and standalone colliders together, so it need not match either list above.
  held["physics.bulletObjects"] = static_cast<std::size_t>(world_->getNumCollisionObjects());
  held["physics.bulletConstraints"] = static_cast<std::size_t>(world_->getNumConstraints());
  held["physics.bulletPairs"] = static_cast<std::size_t>(broadphase_->getOverlappingPairCache()->getNumOverlappingPairs());
  held["physics.trackedPairs"] = tracker_.PairCount();
}

}  // namespace qv
