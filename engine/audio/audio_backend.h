#pragma once
// What the audio system plays through: a device (SDL2_mixer) or nothing at all.
// The system owns its backend and names every playing sound by a voice id;
// the backend turns voice operations into sound and says when a voice ends.

#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"

namespace qv {

struct AudioClip;

using VoiceId = std::uint32_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;
  // Whether it plays sound; one that does not is given clips without samples.
  virtual bool PlaysSamples() const { return true; }
  // Once per clip, before any voice plays it: the backend keeps what it
  // needs of the samples, which may go once this returns; the clip's name
  // and length stay alive and unchanged for as long as the backend.
  virtual void PrepareClip(const AudioClip& clip) = 0;

  // Plays `clip` from its start at `volume` (0 … 1, listener included).
  virtual void Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) = 0;
  // Operations on an ended or unknown voice do nothing.
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;

  // True from Start until the voice is stopped or, not looping, reaches the
  // end of its clip. A paused voice is still sounding.
  virtual bool IsSounding(VoiceId voice) const = 0;
  // Seconds into the clip (wrapped when looping); 0 for an ended voice.
  virtual double Position(VoiceId voice) const = 0;

  // Adds what the backend keeps to `held` (see Engine::Held).
  virtual void CountHeld(Holdings& /*held*/) const {}
};

}  // namespace qv
