#pragma once
// An audio backend without a device: for headless runs, tests and machines
// without sound. It keeps each voice's play state and timing on a real-time
// clock (a non-looping voice ends once its clip's length has passed), so that
// tests can see what is sounding; what was played is the audio system's cue
// record. It keeps nothing of a voice once it has ended: a long run must not
// grow.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_timer.h"

namespace qv {

// A voice that is sounding now, as a listener would hear it.
struct SilentVoice {
  VoiceId voice = 0;
  std::string clip;
  bool loop = false;
  bool paused = false;
  float volume = 0;
  double position = 0;
};

class SilentBackend : public AudioBackend {
 public:
  // `clock` gives real seconds; the engine's real time in practice.
  explicit SilentBackend(std::function<double()> clock);

  std::string_view Name() const override { return "silent"; }
  bool PlaysSamples() const override { return false; }
  void PrepareClip(const AudioClip& clip) override;
  void Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsSounding(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void CountHeld(Holdings& held) const override;

  // Sounding voices, oldest first.
  std::vector<SilentVoice> Voices() const;

 private:
  struct Voice {
    VoiceId id;
    std::string clip;
    double length;
    bool loop;
    float volume;
    VoiceTimer timer;
  };

  const Voice* FindSounding(VoiceId voice) const;
  Voice* FindSounding(VoiceId voice);
  bool HasEnded(const Voice& voice) const;
  void DropEnded();

  std::function<double()> clock_;
  std::vector<Voice> voices_;
};

}  // namespace qv
