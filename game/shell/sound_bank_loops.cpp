// Sounds that repeat without a seam: the mountain ambience, the ball's
// rolling rumble and the hums of machines. Tonal parts use whole numbers of
// cycles per loop; noise parts are rendered past the loop and crossfaded.

#include <cmath>

#include "engine/audio/synth.h"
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

// Adds a tone that has been sounding since before the clip began.
void AddSettled(AudioClip& clip, const Tone& tone) { RenderTone(tone, clip, -preroll); }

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

// Wind on one side of a stereo clip: noise through a band that drifts, in
// gusts. Every drift repeats exactly once per `loopSeconds`.
void AddWind(AudioClip& clip, int channel, double loopSeconds, unsigned seed, float offset) {
  SynthRandom random(seed);
  ResonantFilter band(FilterMode::BandPass, 450, clip.sampleRate, 0.9f);
  ResonantFilter body(FilterMode::LowPass, 220, clip.sampleRate);
  const int frames = clip.FrameCount();
  const float loopFrames = static_cast<float>(loopSeconds * clip.sampleRate);
  for (int i = 0; i < frames; ++i) {
    const float cycle = static_cast<float>(i) / loopFrames + offset;
    if (i % 32 == 0) band.SetCutoff(420 + 260 * std::sin(twoPi * cycle) + 120 * std::sin(twoPi * 3 * cycle));
    const float gust = 0.55f + 0.3f * std::sin(twoPi * 2 * cycle) + 0.15f * std::sin(twoPi * 5 * cycle + 1);
    const float noise = random.NextSigned();
    clip.samples[static_cast<std::size_t>(i * 2 + channel)] +=
        (band.Process(noise) + 0.6f * body.Process(noise)) * gust;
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
  constexpr double loop = 12.0, overhang = 1.0;
  AudioClip clip("", loop + overhang, 2, sampleRate);
  AddWind(clip, 0, loop, 201, 0.0f);
  AddWind(clip, 1, loop, 202, 0.37f);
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
  constexpr double loop = 2.0, overhang = 0.25;
  AudioClip clip("", loop + overhang, 1, sampleRate);
  Tone rumble = Steady(Waveform::Noise, 0, loop + overhang, 1.0f);
  rumble.filter = FilterMode::LowPass;
  rumble.cutoff = 180;
  rumble.resonance = 1.0f;
  rumble.seed = 211;
  AddSettled(clip, rumble);
  Tone grit = rumble;
  grit.filter = FilterMode::BandPass;
  grit.cutoff = 450;
  grit.resonance = 2.0f;
  grit.gain = 0.12f;
  grit.seed = 212;
  AddSettled(clip, grit);
  CrossfadeLoop(clip, SecondsToFrames(loop, sampleRate));
  AddSettled(clip, Steady(Waveform::Sine, 55, loop, 0.08f));
  Pulse(clip, 8, 0.25f);
  return clip;
}

AudioClip ActivationPlatformHum() {
  constexpr double loop = 2.0;
  AudioClip clip("", loop, 1, sampleRate);
  AddSettled(clip, Steady(Waveform::Sine, 110, loop, 1.0f));
  AddSettled(clip, Steady(Waveform::Sine, 220, loop, 0.5f));
  AddSettled(clip, Steady(Waveform::Sine, 330, loop, 0.25f));
  Tone buzz = Steady(Waveform::Saw, 110, loop, 0.15f);
  buzz.filter = FilterMode::LowPass;
  buzz.cutoff = 800;
  AddSettled(clip, buzz);
  Pulse(clip, 4, 0.2f);
  return clip;
}

AudioClip LaserHum() {
  constexpr double loop = 2.0;
  AudioClip clip("", loop, 1, sampleRate);
  Tone buzz = Steady(Waveform::Saw, 100, loop, 0.6f);
  buzz.filter = FilterMode::LowPass;
  buzz.cutoff = 1200;
  buzz.resonance = 1.5f;
  AddSettled(clip, buzz);
  AddSettled(clip, Steady(Waveform::Sine, 200, loop, 0.3f));
  AddSettled(clip, Steady(Waveform::Triangle, 300, loop, 0.1f));
  Pulse(clip, 12, 0.35f);
  return clip;
}

}  // namespace qv::sound_recipes
