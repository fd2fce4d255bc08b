#pragma once
// A single oscillator of the sound synthesiser: a phase accumulator that
// reads one of the basic waveforms, or seeded white noise. Same seed, same
// samples, every run, so the generated sounds never change between builds.

#include <cstdint>

#include "engine/core/assert.h"

namespace qv {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// A small deterministic generator (xorshift32) for noise and random choices.
class SynthRandom {
 public:
  explicit SynthRandom(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  std::uint32_t NextBits();
  // Uniform in -1 .. 1.
  float NextSigned();
  // Uniform in low .. high.
  float Range(float low, float high);

 private:
  std::uint32_t state_;
};

class Oscillator {
 public:
  Oscillator(Waveform waveform, int sampleRate, std::uint32_t seed = 1);

  // The current sample in -1 .. 1, then the phase moves on by one sample at
  // `frequency` Hz (which may change every sample, for sweeps and vibrato).
  float Next(float frequency);
  // Share of the period a square wave spends high (0.5: symmetric).
  void SetPulseWidth(float width) { pulseWidth_ = width; }
  // Starts the cycle at `phase` (0 .. 1) instead of 0.
  void SetPhase(double phase) { phase_ = phase; }

 private:
  // `step` is the phase advance per sample, which sets how wide edges are smoothed.
  float Read(float step) const;

  Waveform waveform_;
  double sampleLength_;
  double phase_ = 0;  // 0 .. 1 within the current period
  float pulseWidth_ = 0.5f;
  SynthRandom random_;
};

// sin(2π·phase) for `phase` in cycles (any real number), to float precision.
float SineOfCycles(double phase);

// Defined here so that the per-sample loops of the synthesiser inline them.

namespace synth_detail {
// Smooths the jump of a hard edge over one sample either side, which keeps
// square and saw waves from aliasing into a harsh fizz at high pitches.
inline float PolyBlep(float t, float dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0;
}
}  // namespace synth_detail

inline Oscillator::Oscillator(Waveform waveform, int sampleRate, std::uint32_t seed)
    : waveform_(waveform), sampleLength_(1.0 / sampleRate), random_(seed) {
  QV_ASSERT(sampleRate > 0, "an oscillator needs a positive sample rate");
}

inline float SineOfCycles(double phase) {
  // Truncation instead of std::floor, which is a library call on baseline
  // x86-64; then a fold into a quarter cycle, where a short odd series is exact
  // to float precision.
  float t = static_cast<float>(phase - static_cast<double>(static_cast<long long>(phase)));
  if (t < 0) t += 1.0f;
  if (t > 0.75f) t -= 1.0f;
  if (t > 0.25f) t = 0.5f - t;
  const float x = t * 6.28318531f, x2 = x * x;
  return x * (1.0f +
              x2 * (-1.0f / 6 + x2 * (1.0f / 120 +
                                      x2 * (-1.0f / 5040 + x2 * (1.0f / 362880 + x2 * (-1.0f / 39916800))))));
}

inline float Oscillator::Read(float step) const {
  const float p = static_cast<float>(phase_);
  switch (waveform_) {
    case Waveform::Sine:
      return SineOfCycles(phase_);
    case Waveform::Square: {
      float fall = p + 1.0f - pulseWidth_;
      if (fall >= 1.0f) fall -= 1.0f;
      return (p < pulseWidth_ ? 1.0f : -1.0f) + synth_detail::PolyBlep(p, step) -
             synth_detail::PolyBlep(fall, step);
    }
    case Waveform::Saw:
      return 2.0f * p - 1.0f - synth_detail::PolyBlep(p, step);
    case Waveform::Triangle:
      return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Waveform::Noise:
      break;
  }
  return 0;
}

inline float Oscillator::Next(float frequency) {
  const double step = frequency * sampleLength_;
  const float value = waveform_ == Waveform::Noise ? random_.NextSigned() : Read(static_cast<float>(step));
  phase_ += step;
  while (phase_ >= 1) phase_ -= 1;
  while (phase_ < 0) phase_ += 1;
  return value;
}

inline std::uint32_t SynthRandom::NextBits() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

inline float SynthRandom::NextSigned() {
  // The top 24 bits give an exact float in 0 .. 1.
  return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

}  // namespace qv
