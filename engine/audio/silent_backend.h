#pragma once
// An audio backend without a device: for headless runs, tests and machines
// without sound. It keeps each voice's play state and timing on a real-time
// clock (a non-looping voice ends once its clip's length has passed) and
// records every operation, so that tests can see what would have sounded.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_timer.h"

namespace qv {

enum class AudioOperationKind { Prepare, Start, Stop, Pause, Resume, SetVolume };

// One call made on the backend. `clip`, `loop` and `volume` are those of the
// voice (or the clip prepared); SetVolume is recorded only when the value changes.
struct AudioOperation {
  AudioOperationKind kind;
  VoiceId voice = 0;
  std::string clip;
  bool loop = false;
  float volume = 0;
};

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
  void PrepareClip(const AudioClip& clip) override;
  void Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsSounding(VoiceId voice) const override;
  double Position(VoiceId voice) const override;

  const std::vector<AudioOperation>& operations() const { return operations_; }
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
  void Note(AudioOperationKind kind, const Voice& voice);

  std::function<double()> clock_;
  std::vector<Voice> voices_;
  std::vector<AudioOperation> operations_;
};

}  // namespace qv
