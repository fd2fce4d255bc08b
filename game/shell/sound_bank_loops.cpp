// Sounds that repeat without a seam: the mountain ambience, the ball's
// rolling rumble and the hums of machines. Tonal parts use whole numbers of
// cycles per loop; noise parts are rendered past the loop and crossfaded.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/core/parallel_for.h"
#include "game/shell/sound_bank_recipes.h"

namespace qv::sound_recipes {

namespace {

constexpr float twoPi = 6.28318531f;
// Filters start from rest; this much earlier start lets them settle.
constexpr double preroll = 0.5;

// A tone that sounds evenly for `seconds` from its start.
Tone Steady(Waveform waveform, float frequency, double seconds, float gain) {
  Tone tone;
  tone.waveform = waveform;
  tone.frequency = frequency;
  tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  tone.gate = static_cast<float>(seconds + preroll);
  tone.gain = gain;
  return tone;
}

// Adds tones that have been sounding since before the clip began.
void AddSettled(AudioClip& clip, const std::vector<Tone>& tones) {
  std::vector<PlacedTone> placed;
  for (const Tone& tone : tones) placed.push_back({tone, -preroll});
  RenderTones(placed, clip);
}

// Swells the loudness `cycles` times per clip, by `depth` (0 .. 1).
void Pulse(AudioClip& clip, int cycles, float depth) {
  const int frames = clip.FrameCount();
  for (int i = 0; i < frames; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(frames);
    const float level = 1.0f - depth * 0.5f * (1.0f - std::cos(twoPi * cycles * share));
    for (int c = 0; c < clip.channels; ++c)
      clip.samples[static_cast<std::size_t>(i * clip.channels + c)] *= level;
  }
}

// Wind for one side of a stereo clip: noise through a band that drifts, in
// gusts. Every drift repeats exactly once per `loopSeconds`.
std::vector<float> Wind(int frames, double loopSeconds, unsigned seed, float offset) {
  // The gusts and the drift of the band follow the time alone, so they are
  // worked out side by side; only the filters must run through the noise in order.
  constexpr int cutoffRefreshFrames = 32;
  const float loopFrames = static_cast<float>(loopSeconds * sampleRate);
  std::vector<float> wind(static_cast<std::size_t>(frames));  // the gusts' level, until the wind replaces it
  std::vector<float> cutoffs(
      static_cast<std::size_t>((frames + cutoffRefreshFrames - 1) / cutoffRefreshFrames));
  constexpr int stretch = 8192;
  ParallelFor((frames + stretch - 1) / stretch, [&](int piece) {
    for (int i = piece * stretch; i < std::min(frames, (piece + 1) * stretch); ++i) {
      const float cycle = static_cast<float>(i) / loopFrames + offset;
      if (i % cutoffRefreshFrames == 0) {
        cutoffs[static_cast<std::size_t>(i / cutoffRefreshFrames)] =
            420 + 260 * std::sin(twoPi * cycle) + 120 * std::sin(twoPi * 3 * cycle);
      }
      wind[static_cast<std::size_t>(i)] =
          0.55f + 0.3f * std::sin(twoPi * 2 * cycle) + 0.15f * std::sin(twoPi * 5 * cycle + 1);
    }
  });
  SynthRandom random(seed);
  ResonantFilter band(FilterMode::BandPass, 450, sampleRate, 0.9f);
  ResonantFilter body(FilterMode::LowPass, 220, sampleRate);
  for (int i = 0; i < frames; ++i) {
    if (i % cutoffRefreshFrames == 0)
      band.SetCutoff(cutoffs[static_cast<std::size_t>(i / cutoffRefreshFrames)]);
    const float noise = random.NextSigned();
    float& sample = wind[static_cast<std::size_t>(i)];
    sample = (band.Process(noise) + 0.6f * body.Process(noise)) * sample;
  }
  return wind;
}

// Adds the wind of both sides, made side by side.
void AddWinds(AudioClip& clip, double loopSeconds) {
  std::vector<float> sides[2];
  ParallelFor(2, [&](int side) {
    sides[side] = Wind(clip.FrameCount(), loopSeconds, side == 0 ? 201 : 202, side == 0 ? 0.0f : 0.37f);
  });
  for (std::size_t i = 0; i < sides[0].size(); ++i) {
    clip.samples[2 * i] += sides[0][i];
    clip.samples[2 * i + 1] += sides[1][i];
  }
}

void AddBirdCall(AudioClip& clip, double at, float pitch, int chirps, float pan) {
  for (int i = 0; i < chirps; ++i) {
    Tone chirp;
    chirp.frequency = MidiToHertz(pitch + (i % 2 == 0 ? 0.0f : 2.0f));
    chirp.sweepSemitones = 6;
    chirp.sweepSeconds = 0.06f;
    chirp.vibratoRate = 35;
    chirp.vibratoSemitones = 0.5f;
    chirp.envelope = {0.006f, 0.06f, 0.0f, 0.02f};
    chirp.gate = 0.05f;
    chirp.gain = 0.12f;
    chirp.pan = pan;
    RenderTone(chirp, clip, at + 0.11 * i);
  }
}

}  // namespace

AudioClip MountainsBackground() {
  constexpr double loop = mountainsLoopSeconds, overhang = 1.0;
  AudioClip clip("", loop + overhang, 2, sampleRate);
  AddWinds(clip, loop);
  AddBirdCall(clip, 1.8, 97, 3, -0.5f);
  AddBirdCall(clip, 5.9, 94, 2, 0.6f);
  AddBirdCall(clip, 6.5, 95, 4, 0.5f);
  AddBirdCall(clip, 9.2, 98, 3, -0.3f);
  CrossfadeLoop(clip, SecondsToFrames(loop, sampleRate));
  return clip;
}

AudioClip Rolling() {
  // A low rumble with the slight wobble of a turning ball; the player's
  // speed later sets its volume and may bend its pitch.
  constexpr double loop = rollingLoopSeconds, overhang = 0.25;
  AudioClip clip("", loop + overhang, 1, sampleRate);
  Tone rumble = Steady(Waveform::Noise, 0, loop + overhang, 1.0f);
  rumble.filter = FilterMode::LowPass;
  rumble.cutoff = 180;
  rumble.resonance = 1.0f;
  rumble.seed = 211;
  Tone grit = rumble;
  grit.filter = FilterMode::BandPass;
  grit.cutoff = 450;
  grit.resonance = 2.0f;
  grit.gain = 0.12f;
  grit.seed = 212;
  AddSettled(clip, {rumble, grit});
  CrossfadeLoop(clip, SecondsToFrames(loop, sampleRate));
  AddSettled(clip, {Steady(Waveform::Sine, 55, loop, 0.08f)});
  Pulse(clip, 8, 0.25f);
  return clip;
}

AudioClip ActivationPlatformHum() {
  constexpr double loop = humLoopSeconds;
  AudioClip clip("", loop, 1, sampleRate);
  Tone buzz = Steady(Waveform::Saw, 110, loop, 0.15f);
  buzz.filter = FilterMode::LowPass;
  buzz.cutoff = 800;
  AddSettled(clip, {Steady(Waveform::Sine, 110, loop, 1.0f), Steady(Waveform::Sine, 220, loop, 0.5f),
                    Steady(Waveform::Sine, 330, loop, 0.25f), buzz});
  Pulse(clip, 4, 0.2f);
  return clip;
}

AudioClip LaserHum() {
  constexpr double loop = humLoopSeconds;
  AudioClip clip("", loop, 1, sampleRate);
  Tone buzz = Steady(Waveform::Saw, 100, loop, 0.6f);
  buzz.filter = FilterMode::LowPass;
  buzz.cutoff = 1200;
  buzz.resonance = 1.5f;
  AddSettled(clip,
             {buzz, Steady(Waveform::Sine, 200, loop, 0.3f), Steady(Waveform::Triangle, 300, loop, 0.1f)});
  Pulse(clip, 12, 0.35f);
  return clip;
}

}  // namespace qv::sound_recipes
