#pragma once
// A hinge between this object's body and a connected body (or the world when
// there is none): the body turns about one axis through an anchor, within
// optional limits, pulled towards a target angle by an optional spring.
// Needs a Rigidbody on the same object. Owned by its object.

#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class btHingeConstraint;
class btDiscreteDynamicsWorld;

namespace qv {

class PhysicsWorld;
class Rigidbody;

struct JointSpring {
  float strength = 0;     // N·m per radian away from the target
  float damper = 0;       // N·m per rad/s
  float targetAngle = 0;  // degrees
};

class HingeJoint : public Behaviour {
  QV_COMPONENT("HingeJoint")
 public:
  HingeJoint();
  ~HingeJoint() override;

  void DeclareFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  Handle<Rigidbody> connectedBody;  // empty: hinged to the world
  Vec3 anchor{0, 0, 0};             // in this object's space
  Vec3 axis{1, 0, 0};               // in this object's space
  bool useLimits = false;
  float minAngle = 0;  // degrees
  float maxAngle = 0;  // degrees
  bool useSpring = false;
  JointSpring spring;

  // Switching the spring on or off wakes both bodies.
  void SetUseSpring(bool on);
  // Angle in degrees from the rest pose (when the joint was made), positive
  // turning about `axis` the way a torque about it turns.
  float angle() const;
  // Rate of that angle, degrees per second.
  float velocity() const;

 private:
  friend class PhysicsWorld;
  // Makes the Bullet hinge once its bodies exist; false while waiting.
  bool Build(btDiscreteDynamicsWorld& world);
  void Drop(btDiscreteDynamicsWorld& world);
  // Limits as set now, and the spring's pull for the coming step.
  void BeforeStep(float dt);
  void ApplyLimits();
  Quat ConnectedRotation() const;
  float AngleRadians() const;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btHingeConstraint> constraint_;
  Rigidbody* builtBody_ = nullptr;
  Rigidbody* builtConnected_ = nullptr;
  Quat restRelative_{1, 0, 0, 0};  // connected⁻¹ · body at rest
  Vec3 worldAxisAtRest_{1, 0, 0};  // in the connected body's (or world) space
  bool registered_ = false;
  bool appliedLimits_ = false;
  float appliedMin_ = 0, appliedMax_ = 0;
};

}  // namespace qv
