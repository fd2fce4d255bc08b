/*
 * Turns tone descriptions into samples, either straight into a clip or through separate mono
 * buffers. RenderTone holds the per-sample loop: the oscillator feeds the filter, envelope level
 * and gain scale the result, and the sum lands in the target. ToneSamples runs that loop on a
 * temporary clip. RenderTones calls it for each audible tone in parallel, then adds the buffers in
 * list order, stretch by stretch.
 */
#include "engine/audio/synth_tone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth_mix.h"
#include "engine/core/parallel_for.h"

namespace qv {

namespace {

// ResonantFilter coefficients need a tangent; refreshing them every few samples is
// inaudible and keeps cutoff sweeps cheap.
constexpr int cutoffRefreshFrames = 32;

// Sweep and vibrato add up in semitones. A sweep of -12 over 0.2 s gives -6 at 0.1 s, which turns
// 440 Hz into about 311 Hz; with no sweep time the full shift applies from the first sample.
float PitchOffset(const Tone& tone, float time) {
  float semitones = 0;
  if (tone.sweepSemitones != 0) {
    const float share = tone.sweepSeconds > 0 ? std::min(time / tone.sweepSeconds, 1.0f) : 1.0f;
    semitones += tone.sweepSemitones * share;
  }
  if (tone.vibratoSemitones != 0) {
    semitones += tone.vibratoSemitones * SineOfCycles(static_cast<double>(tone.vibratoRate) * time);
  }
  return semitones;
}

// Moves by equal ratios, not equal steps in Hz: from 1000 to 4000, a share of 0.5 gives 2000. The
// division needs a nonzero starting cutoff.
float CutoffAt(const Tone& tone, float share) {
  if (tone.endCutoff <= 0) return tone.cutoff;
  return tone.cutoff * std::pow(tone.endCutoff / tone.cutoff, share);
}

}  // namespace

void StereoGains(float pan, float& left, float& right) {
  // Equal-power panning keeps a tone equally loud wherever it sits.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  // Pan 0 gives both sides about 0.707; pan -1 gives left 1 and right 0.
  left = std::cos(angle);
  right = std::sin(angle);
}

void RenderTone(const Tone& tone, AudioClip& target, double startSeconds) {
  const int rate = target.sampleRate;
  const long first = std::lround(startSeconds * rate);
  const long length = std::lround(static_cast<double>(tone.Duration()) * rate);
  // Counted from the tone's own start, so a negative `first` lengthens the run: at 44100 Hz, a
  // start of -0.5 s and a one-second clip allow 66150 frames, the first 22050 unheard.
  const long frames = std::min(length, static_cast<long>(target.FrameCount()) - first);
  if (frames <= 0 || tone.gain == 0) return;

  Oscillator oscillator(tone.waveform, rate, tone.seed);
  oscillator.SetPulseWidth(tone.pulseWidth);
  ResonantFilter filter(tone.filter, tone.cutoff, rate, tone.resonance);
  const bool bends = tone.sweepSemitones != 0 || tone.vibratoSemitones != 0;
  float left = 1, right = 1;
  if (target.channels == 2) StereoGains(tone.pan, left, right);

  const float frameLength = 1.0f / static_cast<float>(rate);
  // A tone that began before the clip still runs from its own start, so that
  // what lands in the clip is the settled sound, not a fresh attack.
  for (long i = 0; i < frames; ++i) {
    const float time = static_cast<float>(i) * frameLength;
    if (tone.endCutoff > 0 && i % cutoffRefreshFrames == 0) {
      // The share is taken of the full length, so a tone cut off by the clip's end still sweeps at
      // its normal pace.
      filter.SetCutoff(CutoffAt(tone, static_cast<float>(i) / static_cast<float>(length)));
    }
    const float pitch = bends ? tone.frequency * std::exp2(PitchOffset(tone, time) / 12.0f) : tone.frequency;
    const float level = tone.envelope.Level(time, tone.gate) * tone.gain;
    const float value = filter.Process(oscillator.Next(pitch)) * level;
    if (first + i < 0) continue;
    float* out = &target.samples[static_cast<std::size_t>((first + i) * target.channels)];
    if (target.channels == 2) {
      out[0] += value * left;
      out[1] += value * right;
    } else {
      out[0] += value;
    }
  }
}

std::vector<float> ToneSamples(const Tone& tone, long frames, int sampleRate) {
  AudioClip mono;
  mono.sampleRate = sampleRate;
  mono.samples.assign(static_cast<std::size_t>(std::max(0L, frames)), 0.0f);
  RenderTone(tone, mono, 0);
  return std::move(mono.samples);
}

namespace {

// A voice left without samples has an empty range, which the mixing pass skips.
struct Voice {
  long first = 0;  // frame of the target where the tone starts; may be negative
  std::vector<float> samples;
  float left = 1, right = 1;
};

}  // namespace

void RenderTones(const std::vector<PlacedTone>& tones, AudioClip& target) {
  const int rate = target.sampleRate;
  const long targetFrames = target.FrameCount();
  std::vector<Voice> voices(tones.size());
  ParallelFor(static_cast<int>(tones.size()), [&](int index) {
    const PlacedTone& placed = tones[static_cast<std::size_t>(index)];
    Voice& voice = voices[static_cast<std::size_t>(index)];
    voice.first = std::lround(placed.startSeconds * rate);
    const long length = std::lround(static_cast<double>(placed.tone.Duration()) * rate);
    const long frames = std::min(length, targetFrames - voice.first);
    if (frames <= 0 || placed.tone.gain == 0) return;
    voice.samples = ToneSamples(placed.tone, frames, rate);
    if (target.channels == 2) StereoGains(placed.tone.pan, voice.left, voice.right);
  });
  const long stretch = synth_detail::mixStretchFrames;
  // Rounded up so a partial stretch gets its own piece: 20000 frames make 3. Pieces cover separate
  // frames, so no two write the same sample.
  ParallelFor(static_cast<int>((targetFrames + stretch - 1) / stretch), [&](int piece) {
    const long begin = piece * stretch, end = std::min(targetFrames, begin + stretch);
    for (const Voice& voice : voices) {
      const long from = std::max(begin, voice.first);
      const long to = std::min(end, voice.first + static_cast<long>(voice.samples.size()));
      if (from >= to) continue;
      // For a voice starting at frame -100, mixing at frame 0 reads from sample 100.
      synth_detail::AddVoice(&target.samples[static_cast<std::size_t>(from * target.channels)],
                             voice.samples.data() + (from - voice.first), to - from, target.channels,
                             voice.left, voice.right);
    }
  });
}

}  // namespace qv
