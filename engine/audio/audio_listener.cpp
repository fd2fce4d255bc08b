/*
 * Looks up the current engine's audio system anew on each call and keeps no state, so the volume
 * belongs to whichever engine is current at that moment.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace qv {

namespace {

AudioSystem* CurrentAudio() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

}  // namespace

float AudioListener::volume() {
  const AudioSystem* audio = CurrentAudio();
  return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* audio = CurrentAudio()) audio->SetListenerVolume(volume);
}

}  // namespace qv
