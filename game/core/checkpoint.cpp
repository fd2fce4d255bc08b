/*
 * Finds its components and notes its place on creation, then spins until the ball touches it. The
 * touch starts the effects, takes the checkpoint out of play, hands the return point to Gameplay
 * and finally raises the collected event.
 */
#include "game/core/checkpoint.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "game/core/gameplay.h"
#include "game/core/pref_keys.h"
#include "game/shell/audio_manager.h"

namespace qv {

void Checkpoint::DeclareFields(FieldList& fields) {
  fields.Add("cameraRotate", cameraRotate);
  fields.Add("_pos", _pos);
  fields.Add("_parent", _parent);
}

void Checkpoint::OnCreate() {
  _particle = GetComponent<ParticleBurst>();
  _collider = GetComponent<Collider>();
  _mesh = GetComponent<MeshRenderer>();
  _parent = transform().parent();
  // Noted once: the spin changes only the rotation, and a local position stays valid while the
  // parent moves.
  _pos = transform().localPosition();
}

void Checkpoint::PhysicsStep() { transform().Rotate({0, spinPerStep, 0}); }

void Checkpoint::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->CheckpointCollect();
  if (ParticleBurst* particle = _particle.Get()) particle->Play();
  if (Collider* collider = _collider.Get()) collider->SetEnabled(false);
  if (MeshRenderer* mesh = _mesh.Get()) mesh->SetEnabled(false);
  // The delay leaves the burst 0.3 seconds to show, with collider and mesh already switched off.
  gameObject().engine().Destroy(gameObject(), destroyDelay);
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->CheckpointCollect(_pos, cameraRotate, _parent.Get());
  pref::checkpointCollected.Raise();
}

}  // namespace qv
