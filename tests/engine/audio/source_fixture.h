#pragma once
// An engine with the silent audio backend and a few generated clips, for the
// tests of sources, the listener and the cue record.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "support/engine_fixture.h"

namespace qv::testing {

// A soft sine tone, so that the mixer has something real to play.
AudioClip ToneClip(std::string name, double seconds, float frequency = 440);

class AudioTest : public EngineTest {
 protected:
  // Clips: "Half" 0.5 s, "Quarter" 0.25 s, "Long" 2 s.
  AudioTest();

  // The source's fields are set before its OnEnable runs, as a scene build does.
  AudioSource& MakeSource(const std::string& objectName, std::string clip, bool loop,
                          bool playOnEnable = false);

  AudioSystem* audio = nullptr;
  SilentBackend* silent = nullptr;
};

}  // namespace qv::testing
