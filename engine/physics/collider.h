#pragma once
// Base of every collider: a shape on a scene object that joins the nearest
// rigid body above it, or stands as static geometry when there is none. Its
// enabled flag switches it in and out of the world. Owned by its object; the
// physics world keeps its Bullet objects while it is enabled and active.

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class btCollisionShape;
class btRigidBody;

namespace qv {

class PhysicsWorld;
class Rigidbody;

// How a surface slides and bounces. Two touching surfaces use the average of
// their values.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0;
  float rollingFriction = 0;
};

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  void DeclareFields(FieldList& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  bool isTrigger = false;
  // Offset of the shape in the object's own space (scaled with it).
  Vec3 center{0, 0, 0};
  PhysicsMaterial material;

  // The body this collider belongs to, or null for static geometry.
  Rigidbody* attachedRigidbody() const { return owner_; }
  // After changing the shape's size, centre, trigger flag or material while
  // enabled: rebuilds it at the next physics step.
  void Refresh();

  // The shape in the object's own units with `scale` applied (the object's
  // lossy scale); `center` is applied by the world, not here.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const = 0;
  // Whether the shape may belong to a moving body (triangle meshes may not).
  virtual bool CanMove() const { return true; }

 private:
  friend class PhysicsWorld;
  friend class ColliderSync;
  friend class BodySync;
  PhysicsWorld* world_ = nullptr;
  Rigidbody* owner_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  // A standalone Bullet object: static geometry, or any trigger.
  std::unique_ptr<btRigidBody> standalone_;
  std::uint64_t syncedStamp_ = 0;
  Vec3 builtScale_{1, 1, 1};
  bool registered_ = false;   // known to the world
  bool built_ = false;        // shape and objects exist
  bool movedStatic_ = false;  // static geometry that code has moved
  int childIndex_ = -1;       // position in the owner's compound
};

}  // namespace qv
