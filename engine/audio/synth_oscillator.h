#pragma once
// A single oscillator of the sound synthesiser: a phase accumulator that
// reads one of the basic waveforms, or seeded white noise. Same seed, same
// samples, every run, so the generated sounds never change between builds.

#include <cstdint>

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

// A sine read from a shared table; `phase` in cycles (any real number).
float TableSine(double phase);

}  // namespace qv
