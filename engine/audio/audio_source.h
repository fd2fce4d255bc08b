#pragma once
// A component that plays clips on its scene object: its own clip (looping or
// not) and any number of one-shots over it. Disabling the component or its
// object stops everything it plays; enabling it plays its clip when
// `playOnEnable` is set. Without an audio system on the engine it stays silent.
// Volumes and mute are applied each frame; `loop` when the clip next plays.

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace qv {

class AudioSystem;

class AudioSource : public Behaviour {
  QV_COMPONENT("AudioSource")

 public:
  std::string clip;  // name of a registered clip; empty for none
  bool loop = false;
  float volume = 1;  // 0 … 1
  bool mute = false;
  bool playOnEnable = true;

  void DeclareFields(FieldList& fields) override;

  // Restarts `clip` from its start. A source that is not active and enabled
  // does not play (and says so in the log).
  void Play();
  // Plays `clipName` once over whatever sounds, at volume × volumeScale.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  void Stop();
  // Pause keeps the position of the clip and the one-shots; UnPause goes on.
  void Pause();
  void UnPause();
  void Resume() { UnPause(); }

  bool isPlaying() const;
  // Seconds into the clip.
  double time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* System() const;
  bool CanPlay(std::string_view operation) const;
};

}  // namespace qv
