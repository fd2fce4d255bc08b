#include "engine/audio/synth_oscillator.h"

#include <array>
#include <cmath>

#include "engine/core/assert.h"

namespace qv {

namespace {

constexpr int sineTableSize = 4096;

const std::array<float, sineTableSize + 1>& SineTable() {
  static const std::array<float, sineTableSize + 1> table = [] {
    std::array<float, sineTableSize + 1> values{};
    for (int i = 0; i <= sineTableSize; ++i) {
      values[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / sineTableSize));
    }
    return values;
  }();
  return table;
}

// Smooths the jump of a hard edge over one sample either side, which keeps
// square and saw waves from aliasing into a harsh fizz at high pitches.
float PolyBlep(float t, float dt) {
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

}  // namespace

std::uint32_t SynthRandom::NextBits() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float SynthRandom::NextSigned() {
  // The top 24 bits give an exact float in 0 .. 1.
  return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float SynthRandom::Range(float low, float high) { return low + (NextSigned() * 0.5f + 0.5f) * (high - low); }

float TableSine(double phase) {
  const double wrapped = phase - std::floor(phase);
  const double position = wrapped * sineTableSize;
  const int index = static_cast<int>(position);
  const float fraction = static_cast<float>(position - index);
  const auto& table = SineTable();
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

Oscillator::Oscillator(Waveform waveform, int sampleRate, std::uint32_t seed)
    : waveform_(waveform), sampleLength_(1.0 / sampleRate), random_(seed) {
  QV_ASSERT(sampleRate > 0, "an oscillator needs a positive sample rate");
}

float Oscillator::Read(float step) const {
  const float p = static_cast<float>(phase_);
  switch (waveform_) {
    case Waveform::Sine:
      return TableSine(phase_);
    case Waveform::Square: {
      float fall = p + 1.0f - pulseWidth_;
      fall -= std::floor(fall);
      return (p < pulseWidth_ ? 1.0f : -1.0f) + PolyBlep(p, step) - PolyBlep(fall, step);
    }
    case Waveform::Saw:
      return 2.0f * p - 1.0f - PolyBlep(p, step);
    case Waveform::Triangle:
      return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Waveform::Noise:
      break;
  }
  return 0;
}

float Oscillator::Next(float frequency) {
  const double step = frequency * sampleLength_;
  const float value = waveform_ == Waveform::Noise ? random_.NextSigned() : Read(static_cast<float>(step));
  phase_ += step;
  phase_ -= std::floor(phase_);
  return value;
}

}  // namespace qv
