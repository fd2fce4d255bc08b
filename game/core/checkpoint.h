#pragma once
// A checkpoint on the course: a spinning pick-up that, when the ball touches
// it, saves the return point (its local position on its parent, which may be
// a moving platform) and the state of the mechanisms through Gameplay. Used
// once; owned by its course object.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Collider;
class MeshRenderer;
class ParticleBurst;

class Checkpoint : public Behaviour {
  QV_COMPONENT("Checkpoint")
 public:
  static constexpr float spinPerStep = 3;  // degrees about its own y
  static constexpr float destroyDelay = 0.3f;

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void PhysicsStep() override;
  void OnTriggerEnter(Collider& other) override;

  Handle<ParticleBurst> _particle;
  Handle<Collider> _collider;
  Handle<MeshRenderer> _mesh;
  Vec3 _pos{0, 0, 0};
  Handle<Transform> _parent;
  // Heading in degrees the ball and the camera take when put back here.
  int cameraRotate = 0;
};

}  // namespace qv
