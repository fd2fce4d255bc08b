#include "engine/audio/synth_filter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace qv {

ResonantFilter::ResonantFilter(FilterMode mode, float cutoff, int sampleRate, float resonance)
    : mode_(mode), sampleRate_(static_cast<float>(sampleRate)), damping_(1.0f / resonance) {
  QV_ASSERT(sampleRate > 0 && resonance > 0, "a filter needs a sample rate and a positive resonance");
  SetCutoff(cutoff);
}

void ResonantFilter::SetCutoff(float cutoff) {
  // Kept below Nyquist, where the warped frequency would run off to infinity.
  const float limited = std::clamp(cutoff, 10.0f, sampleRate_ * 0.45f);
  const float g = std::tan(3.14159265f * limited / sampleRate_);
  a1_ = 1.0f / (1.0f + g * (g + damping_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float ResonantFilter::Process(float input) {
  if (mode_ == FilterMode::None) return input;
  // Topology-preserving integrators stay stable while the cutoff moves.
  const float v3 = input - state2_;
  const float band = a1_ * state1_ + a2_ * v3;
  const float low = state2_ + a2_ * state1_ + a3_ * v3;
  state1_ = 2.0f * band - state1_;
  state2_ = 2.0f * low - state2_;
  switch (mode_) {
    case FilterMode::LowPass:
      return low;
    case FilterMode::HighPass:
      return input - damping_ * band - low;
    case FilterMode::BandPass:
      return damping_ * band;  // unity gain at the cutoff
    case FilterMode::None:
      break;
  }
  return input;
}

}  // namespace qv
