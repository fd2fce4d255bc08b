#pragma once
// A star on the course: when the ball touches it, it sparkles, vanishes and
// adds one to the level's star count kept by Gameplay. Tagged "Star" so that
// Gameplay can count the level's stars. Owned by its course object.

#include "engine/scene/component.h"

namespace qv {

class Collider;
class Halo;
class MeshRenderer;
class ParticleBurst;

class Star : public Behaviour {
  QV_COMPONENT("Star")
 public:
  static constexpr float destroyDelay = 0.2f;

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;

  Handle<ParticleBurst> _particle;
  Handle<Collider> _collider;
  Handle<MeshRenderer> _mesh;
  // The glow; a star without one skips it.
  Handle<Halo> _halo;
};

}  // namespace qv
