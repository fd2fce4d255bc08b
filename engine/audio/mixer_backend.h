#pragma once
// The audio backend that plays through the sound device with SDL2_mixer. Each
// clip becomes one mixer chunk when it is registered, its samples held once,
// in the device's format; each voice takes a mixer channel of its own, and
// more channels are allocated when all are busy.
// Owned by the audio system; open one at a time.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_timer.h"

struct Mix_Chunk;

namespace qv {

class MixerBackend : public AudioBackend {
 public:
  // Opens the device; `error` says why when it cannot (no device, no driver).
  static std::unique_ptr<MixerBackend> Open(std::function<double()> clock, std::string& error);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  std::string_view Name() const override { return "mixer"; }
  void PrepareClip(const AudioClip& clip) override;
  void Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsSounding(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void CountHeld(Holdings& held) const override { held["audio.mixer.voices"] = voices_.size(); }

  int channelCount() const { return static_cast<int>(channelVoices_.size()); }

 private:
  struct Voice {
    VoiceId id;
    int channel;
    double length;
    bool loop;
    VoiceTimer timer;
  };

  explicit MixerBackend(std::function<double()> clock);
  const Voice* FindVoice(VoiceId voice) const;
  Voice* FindVoice(VoiceId voice);
  void ReleaseEndedChannels();
  int FreeChannel();
  void Release(VoiceId voice);
  void Release(const std::string& clip);

  struct Chunk {
    Mix_Chunk* chunk;
    std::vector<std::int16_t> samples;  // what the chunk plays, when it does not own them
  };

  std::function<double()> clock_;
  std::map<std::string, Chunk, std::less<>> chunks_;
  std::vector<Voice> voices_;
  std::vector<VoiceId> channelVoices_;  // 0: the channel is free
};

}  // namespace qv
