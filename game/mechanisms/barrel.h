#pragma once
// An explosive barrel: the ball, an activation ball or a cube touching it
// sets it off once. It vanishes with a burst and a bang and blasts what
// touched it away; EnableBarrel brings it back at a checkpoint restore.

#include "engine/render/mesh_data.h"
#include "engine/scene/component.h"

namespace qv {

class AudioSource;
class MeshRenderer;
class ParticleBurst;

class Barrel : public Behaviour {
  QV_COMPONENT("Barrel")
 public:
  static constexpr float blastForce = 500;
  static constexpr float blastRadius = 5;

  void DeclareFields(FieldList& fields) override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void EnableBarrel();

  Handle<ParticleBurst> explosion;
  // Read by the run controller: a disabled mesh means the barrel went off.
  Handle<MeshRenderer> _mesh;
  Handle<Collider> _collider;
  Bounds _meshCenter;
  Handle<AudioSource> _explosionAudio;
  bool soundOn = true;

 private:
  static bool SetsOff(const GameObject& object);
};

}  // namespace qv
