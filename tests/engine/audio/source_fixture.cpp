/*
 * Builds the sine clips and the silent audio setup that the audio tests share. The constructor
 * installs the system and registers three clips by name, which sources made later refer to.
 */
#include "source_fixture.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio_output.h"

namespace qv::testing {

AudioClip ToneClip(std::string name, double seconds, float frequency) {
  AudioClip clip(std::move(name), seconds);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = static_cast<double>(i) / clip.sampleRate;
    clip.samples[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * t));
  }
  return clip;
}

AudioTest::AudioTest() {
  audio = &InstallAudio(*engine, AudioOutput::Silent);
  silent = dynamic_cast<SilentBackend*>(&audio->backend());
  audio->RegisterClip(ToneClip("Half", 0.5));
  audio->RegisterClip(ToneClip("Quarter", 0.25, 660));
  audio->RegisterClip(ToneClip("Long", 2.0, 330));
}

AudioSource& AudioTest::MakeSource(const std::string& objectName, std::string clip, bool loop,
                                   bool playOnEnable) {
  // Holds back OnEnable until this scope closes on return, so a playOnEnable source is already
  // playing when the caller receives it.
  BatchScope batch(*engine);
  auto* source = engine->CreateObject(objectName).AddComponent<AudioSource>();
  source->clip = std::move(clip);
  source->loop = loop;
  source->playOnEnable = playOnEnable;
  return *source;
}

}  // namespace qv::testing
