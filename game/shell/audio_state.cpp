#include "game/shell/audio_state.h"

#include "engine/audio/audio_source.h"
#include "game/shell/audio_manager.h"

namespace qv {

void AudioState::DeclareFields(FieldList& fields) {
  fields.Add("playAudio", playAudio);
  fields.Add("pauseAudio", pauseAudio);
}

void AudioState::Start() {
  audioComponent = GetComponent<AudioSource>();
  EnableSound();
}

void AudioState::EnableSound() {
  AudioSource* source = audioComponent.Get();
  AudioManager* audio = AudioManager::Instance();
  // Without an audio manager there is no switch to follow.
  if (!source || !audio) return;
  if (pauseAudio) {
    // Running on at volume 0 keeps it in step for when sound comes back.
    source->volume = audio->sound ? 1.0f : 0.0f;
    source->UnPause();
  } else {
    source->SetEnabled(audio->sound && playAudio);
  }
}

void AudioState::DisableSound() {
  AudioSource* source = audioComponent.Get();
  if (!source) return;
  if (pauseAudio) {
    source->Pause();
  } else {
    source->SetEnabled(false);
  }
}

}  // namespace qv
