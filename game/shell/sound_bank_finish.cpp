// Sounds of the finish sequence: the ball's flight into the basket, the
// crowd, and the chimes of the rating marks.

#include <algorithm>
#include <vector>

#include "engine/audio/synth.h"
#include "game/shell/sound_bank_recipes.h"

namespace qv::sound_recipes {

namespace {

constexpr float applauseSeconds = 2.8f;

// How busy the crowd is at `time`: a quick swell, a hold, a long tail.
float CrowdDensity(float time) {
  if (time < 0.15f) return time / 0.15f;
  if (time < 1.2f) return 1.0f;
  return std::max(0.0f, 1.0f - (time - 1.2f) / (applauseSeconds - 0.2f - 1.2f));
}

}  // namespace

AudioClip Applause() {
  AudioClip clip("", applauseSeconds, 2, sampleRate);
  SynthRandom random(81);
  // Claps scattered by the density curve, each from somewhere in the crowd.
  std::vector<PlacedTone> sounds;
  for (int attempt = 0; sounds.size() < 420 && attempt < 4000; ++attempt) {
    const float at = random.Range(0.0f, applauseSeconds - 0.2f);
    if (random.Range(0, 1) > CrowdDensity(at)) continue;
    // Drawn last to first, the order the claps have always had.
    const float pan = random.Range(-0.9f, 0.9f), gain = random.Range(0.3f, 1.0f);
    const float ring = random.Range(0.012f, 0.03f), cutoff = random.Range(900, 2500);
    sounds.push_back({NoiseHit(cutoff, ring, gain, 100 + static_cast<unsigned>(sounds.size()), pan), at});
  }
  for (float pan : {-0.6f, 0.6f}) {
    Tone murmur;  // the cheering under the claps
    murmur.waveform = Waveform::Noise;
    murmur.filter = FilterMode::BandPass;
    murmur.cutoff = 1500;
    murmur.resonance = 0.5f;
    murmur.envelope = {0.2f, 0.6f, 0.5f, 1.2f};
    murmur.gate = 1.2f;
    murmur.gain = 0.25f;
    murmur.pan = pan;
    murmur.seed = pan < 0 ? 91 : 92;
    sounds.push_back({murmur, 0});
  }
  RenderTones(sounds, clip);
  FadeEdges(clip, 0.002f, 0.05f);
  return clip;
}

AudioClip SwooshBall() {
  AudioClip clip("", 0.7, 1, sampleRate);
  Tone air;
  air.waveform = Waveform::Noise;
  air.filter = FilterMode::BandPass;
  air.cutoff = 500;
  air.endCutoff = 3500;
  air.resonance = 1.5f;
  air.envelope = {0.25f, 0.0f, 1.0f, 0.3f};
  air.gate = 0.3f;
  air.seed = 95;
  RenderTone(air, clip, 0);
  Tone hiss = air;
  hiss.filter = FilterMode::HighPass;
  hiss.cutoff = 3000;
  hiss.endCutoff = 0;
  hiss.gain = 0.3f;
  hiss.seed = 96;
  RenderTone(hiss, clip, 0);
  FadeEdges(clip, 0.001f, 0.01f);
  return clip;
}

AudioClip FinishBall(int mark) {
  // Three marks climb a major triad: C6, E6, G6.
  static constexpr float pitches[] = {84, 88, 91};
  const float pitch = pitches[std::clamp(mark, 1, 3) - 1];
  AudioClip clip("", 1.3, 1, sampleRate);
  AddChime(clip, 0, pitch, 0.9f, 1.0f);
  AddChime(clip, 0.02, pitch + 12, 0.4f, 0.25f);
  FadeEdges(clip, 0.001f, 0.01f);
  return clip;
}

}  // namespace qv::sound_recipes
