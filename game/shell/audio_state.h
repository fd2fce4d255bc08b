#pragma once
// Ties the looping sound of one scene object (a machine hum, a motor) to the
// game's sound switch and pause: on the object beside its audio source,
// which it takes on start.

#include "engine/scene/component.h"

namespace qv {

class AudioSource;

class AudioState : public Behaviour {
  QV_COMPONENT("AudioState")

 public:
  // Applies the sound switch: audible and running, inaudible but running in
  // step (pauseAudio), or switched off.
  void EnableSound();
  // Silences the source for a pause: paused in place (pauseAudio) or off.
  void DisableSound();

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  // Without pauseAudio: whether the source is to run at all while sound is on.
  bool playAudio = true;
  // True: the source keeps running, paused and resumed, muted by volume.
  // False: the source component is switched on and off.
  bool pauseAudio = false;
  Handle<AudioSource> audioComponent;
};

}  // namespace qv
