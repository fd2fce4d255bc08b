/*
 * Handles the pickup of a star: the parts looked up at creation are played or switched off at the
 * first touch by the player, and the object itself goes a little later.
 */
#include "game/core/star.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/halo.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "game/core/gameplay.h"
#include "game/core/pref_keys.h"
#include "game/shell/audio_manager.h"

namespace qv {

void Star::OnCreate() {
  _particle = GetComponent<ParticleBurst>();
  _collider = GetComponent<Collider>();
  _mesh = GetComponent<MeshRenderer>();
  _halo = GetComponent<Halo>();
}

void Star::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->StarCollect();
  if (ParticleBurst* particle = _particle.Get()) particle->Play();
  // Switched off at once, since the object lives on for destroyDelay and another touch in that
  // time would count the star twice.
  if (Collider* collider = _collider.Get()) collider->SetEnabled(false);
  if (MeshRenderer* mesh = _mesh.Get()) mesh->SetEnabled(false);
  if (Halo* halo = _halo.Get()) halo->SetEnabled(false);
  gameObject().engine().Destroy(gameObject(), destroyDelay);
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->SetStarsCollect(gameplay->StarsCollect() + 1);
  // Raised after the count is updated, so whoever reacts can read the new total.
  pref::starsCollected.Raise();
}

}  // namespace qv
