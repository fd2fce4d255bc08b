/*
 * Treats the trigger collider's enabled state as the armed flag: a blast switches it off together
 * with the mesh, and EnableBarrel switches both on again. Start looks up the parts once and keeps
 * the mesh bounds, whose centre becomes the origin of the blast.
 */
#include "game/mechanisms/barrel.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/scene/game_object.h"
#include "game/core/pref_keys.h"
#include "game/mechanisms/mechanism_kit.h"

namespace qv {

void Barrel::DeclareFields(FieldList& fields) {
  fields.Add("explosion", explosion);
  fields.Add("soundOn", soundOn);
}

void Barrel::Start() {
  _collider = GetComponent<Collider>();
  _mesh = GetComponent<MeshRenderer>();
  _explosionAudio = GetComponent<AudioSource>();
  // The bang is the source switching on; until then it stays off.
  if (AudioSource* bang = _explosionAudio.Get()) bang->SetEnabled(false);
  if (MeshRenderer* mesh = _mesh.Get()) {
    std::string error;
    if (auto data = BuildMesh(mesh->Recipe(), error)) _meshCenter = data->bounds;
  }
}

bool Barrel::SetsOff(const GameObject& object) {
  return object.CompareTag("Player") || object.CompareTag("ActivationBall") || object.CompareTag("Cube");
}

void Barrel::OnTriggerEnter(Collider& other) {
  if (!SetsOff(other.gameObject())) return;
  // Two colliders of one ball may enter in the same step; one blast.
  Collider* volume = _collider.Get();
  if (volume && !volume->enabled()) return;
  soundOn = mechanism::SoundOn();
  AudioSource* bang = _explosionAudio.Get();
  if (bang && soundOn) {
    bang->SetEnabled(true);
    // A source with playOnEnable is started by the line above, so Play is left for the others and
    // the bang isn't started twice.
    if (!bang->playOnEnable) bang->Play();
  }
  if (ParticleBurst* burst = explosion.Get()) burst->Play();
  if (volume) volume->SetEnabled(false);
  if (MeshRenderer* mesh = _mesh.Get()) mesh->SetEnabled(false);
  if (Rigidbody* body = other.attachedRigidbody()) {
    // The bounds come from the mesh data, so their centre is taken to world space through this
    // transform and follows the barrel when it is moved or tilted.
    body->AddExplosionForce(blastForce, transform().TransformPoint(_meshCenter.Center()), blastRadius);
  }
  pref::explosions.Raise();
}

void Barrel::EnableBarrel() {
  if (ParticleBurst* burst = explosion.Get()) burst->Stop();
  if (Collider* volume = _collider.Get()) volume->SetEnabled(true);
  if (MeshRenderer* mesh = _mesh.Get()) mesh->SetEnabled(true);
  // Off again, so that the next blast's SetEnabled is a real switch from off to on, which
  // playOnEnable waits for.
  if (AudioSource* bang = _explosionAudio.Get()) bang->SetEnabled(false);
}

}  // namespace qv
