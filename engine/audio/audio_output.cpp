/*
 * Builds a backend around the engine's clock and hands it to a new audio system. The silent
 * backend serves both as a choice and as the fallback, so the system gets a backend either way.
 */
#include "engine/audio/audio_output.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace qv {

AudioSystem& InstallAudio(Engine& engine, AudioOutput output) {
  std::function<double()> clock = [&engine] { return engine.time().realtime; };
  std::unique_ptr<AudioBackend> backend;
  if (output == AudioOutput::Device) {
    std::string error;
    backend = MixerBackend::Open(clock, error);
    if (!backend) Log::Warning("audio: " + error + "; the game runs without sound");
  }
  if (!backend) backend = std::make_unique<SilentBackend>(clock);
  return engine.AddSystem<AudioSystem>(std::move(backend));
}

}  // namespace qv
