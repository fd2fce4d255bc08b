#pragma once
// A rigid body: gives its object and the colliders below it mass, velocity and
// gravity. Dynamic bodies write their pose back to their transform after each
// physics step; kinematic ones follow their transform. Owned by its object;
// the physics world keeps its Bullet body while it is active.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class btRigidBody;
class btCompoundShape;

namespace qv {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // continuous, mass-dependent: N, integrated over the step
  Acceleration,    // continuous, ignores mass: m/s²
  Impulse,         // instant change of momentum: N·s
  VelocityChange,  // instant change of velocity: m/s
};

class Rigidbody : public Behaviour {
  QV_COMPONENT("Rigidbody")
 public:
  Rigidbody();
  ~Rigidbody() override;

  void DeclareFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Written back after every step; a write in between sets the velocity.
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};  // rad/s
  float maxAngularVelocity = 7;   // rad/s, held after every step

  void SetVelocity(const Vec3& v) { velocity = v; }
  void SetAngularVelocity(const Vec3& w) { angularVelocity = w; }
  void SetKinematic(bool kinematic) { isKinematic = kinematic; }

  // Taken into account at the next physics step.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `centre`, fading linearly to nothing at `radius`, as a
  // continuous force for the next step.
  void AddExplosionForce(float force, const Vec3& centre, float radius);
  // Moves the body at the next step: a kinematic body travels there (pushing
  // what it meets), a dynamic one is placed there keeping its velocity.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // World position of the body as of the latest step (the transform's until then).
  Vec3 position() const;

 private:
  friend class PhysicsWorld;
  friend class BodySync;

  struct Explosion {
    float force;
    Vec3 centre;
    float radius;
  };
  struct Pending {
    Vec3 force{0, 0, 0}, acceleration{0, 0, 0}, impulse{0, 0, 0}, velocityChange{0, 0, 0};
    Vec3 torque{0, 0, 0}, angularAcceleration{0, 0, 0}, angularImpulse{0, 0, 0}, angularVelocityChange{0, 0, 0};
    std::vector<Explosion> explosions;
    bool hasPosition = false, hasRotation = false;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    bool Any() const;
  };

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> solids_;    // in compound order
  std::vector<Collider*> triggers_;  // standalone, following the body
  Pending pending_;
  // What the world last gave Bullet or read from it.
  float appliedMass_ = -1;
  bool appliedKinematic_ = false;
  bool appliedGravity_ = true;
  Vec3 syncedVelocity_{0, 0, 0};
  Vec3 syncedAngularVelocity_{0, 0, 0};
  std::uint64_t syncedStamp_ = 0;
  Transform* syncedParent_ = nullptr;
  Vec3 syncedLocalPosition_{0, 0, 0};
  Quat syncedLocalRotation_{1, 0, 0, 0};
  Vec3 frameVelocity_{0, 0, 0};    // the parent's motion carried this step
  Vec3 stepVelocity_{0, 0, 0};     // velocity the step started with
  bool registered_ = false;
  bool shapeDirty_ = true;
};

}  // namespace qv
