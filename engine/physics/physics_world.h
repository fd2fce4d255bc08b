#pragma once
// The physics world: an engine system that owns the Bullet world and every
// body, collider and joint in it. Each physics step it takes in what code
// changed (transforms, fields, forces), steps Bullet once by the fixed step,
// writes dynamic poses back, and then delivers the step's trigger and contact
// notifications. Installed with engine.AddSystem<PhysicsWorld>().

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/contact_tracker.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;
class btRigidBody;

namespace qv {

class Collider;
class Rigidbody;
class HingeJoint;

// What a ray struck first.
struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;
};

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void PhysicsStep(float fixedDelta) override;
  // A scene that starts with an empty world starts it as a fresh one would:
  // the broadphase's counters and tree, and with them the order in which
  // pairs are found and solved, owe nothing to the scenes before.
  void SceneLoaded(std::string_view name) override;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity);
  // Touching and overlapping pairs being tracked.
  std::size_t PairCount() const { return tracker_.PairCount(); }
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  // The nearest solid (non-trigger) collider along the ray within
  // `maxDistance`, as the world stood after the latest step. `ignore`, when
  // given, is skipped with every collider of its body (the ball itself).
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               const Rigidbody* ignore = nullptr) const;

  // ---- For the physics components -----------------------------------------
  void ColliderEnabled(Collider& collider);
  void ColliderDisabled(Collider& collider);
  void ColliderChanged(Collider& collider);
  void ForgetCollider(Collider& collider);
  void BodyEnabled(Rigidbody& body);
  void BodyDisabled(Rigidbody& body);
  void ForgetBody(Rigidbody& body);
  void JointEnabled(HingeJoint& joint);
  void JointDisabled(HingeJoint& joint);
  void ForgetJoint(HingeJoint& joint);

  void CountHeld(Holdings& held) const override;

  // The collider a Bullet object stands for (at a compound child index).
  static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
  static Rigidbody* BodyOf(const btCollisionObject& object);
  // The Bullet body of a rigid body, or null before the next step builds it.
  static btRigidBody* BulletBody(const Rigidbody& body);

 private:
  static Rigidbody* FindOwner(const Collider& collider);
  static Vec3 VelocityOf(const Collider& collider);
  void SyncStructure();
  void SyncCollidersBefore();
  void SyncJointsBefore(float dt);
  void MarkAllSynced();
  void ForgetTriggerPoints();
  void CollectPairs();
  void BuildCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  void Unregister(Collider& collider);
  void UnregisterBody(Rigidbody& body);
  void DropJointsOf(Rigidbody& body);

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  Vec3 gravity_{0, -9.81f, 0};

  std::vector<Collider*> colliders_;  // enabled and active
  std::vector<Rigidbody*> bodies_;    // active
  std::vector<HingeJoint*> joints_;   // enabled and active
  std::vector<Collider*> unbuilt_;    // waiting for the next step
  bool structureDirty_ = true;
  ContactTracker tracker_;
};

}  // namespace qv
