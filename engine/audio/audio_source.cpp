/*
 * Passes a component's play, stop and pause requests to the engine's audio system, which holds the
 * voices; the source itself keeps only its settings. Starting a sound needs an active, enabled
 * source, while stopping and pausing do not, so that OnDisable and OnDestroy can still silence it.
 * The system is looked up on each call, and without one the calls do nothing.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv {

void AudioSource::DeclareFields(FieldList& fields) {
  fields.Add("clip", clip);
  fields.Add("loop", loop);
  fields.Add("volume", volume);
  fields.Add("mute", mute);
  fields.Add("playOnEnable", playOnEnable);
}

void AudioSource::Play() {
  if (AudioSystem* system = System(); system && CanPlay("Play")) system->Play(*this);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (AudioSystem* system = System(); system && CanPlay("PlayOneShot")) {
    system->PlayOneShot(*this, clipName, volumeScale);
  }
}

void AudioSource::Stop() {
  if (AudioSystem* system = System()) system->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* system = System()) system->Pause(*this);
}

void AudioSource::UnPause() {
  if (AudioSystem* system = System()) system->Resume(*this);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* system = System();
  return system && system->IsPlaying(*this);
}

double AudioSource::time() const {
  const AudioSystem* system = System();
  return system ? system->Time(*this) : 0.0;
}

void AudioSource::OnEnable() {
  // An empty clip is skipped, so a source used only for one-shots can leave `playOnEnable` set.
  if (playOnEnable && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

AudioSystem* AudioSource::System() const { return gameObject().engine().GetSystem<AudioSystem>(); }

// Callers test for the audio system first, so without one no warning is logged.
bool AudioSource::CanPlay(std::string_view operation) const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("audio: " + std::string(operation) + " on the disabled audio source of \"" +
               gameObject().name() + "\" plays nothing");
  return false;
}

}  // namespace qv
