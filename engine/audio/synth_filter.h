#pragma once
// A resonant state-variable filter for the synthesiser (low, high or band
// pass). Its cutoff may move while it runs, for sweeps, without clicks.

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace qv {

enum class FilterMode { None, LowPass, HighPass, BandPass };

class ResonantFilter {
 public:
  // `resonance` is the quality factor: 0.707 is flat, higher rings at the cutoff.
  ResonantFilter(FilterMode mode, float cutoff, int sampleRate, float resonance = 0.707f);

  void SetCutoff(float cutoff);
  float Process(float input);
  FilterMode Mode() const { return mode_; }

 private:
  FilterMode mode_;
  float sampleRate_;
  float damping_;
  float a1_ = 0, a2_ = 0, a3_ = 0;
  float state1_ = 0, state2_ = 0;
};

// Defined here so that the per-sample loops of the synthesiser inline them
// and keep the filter state in registers.
inline ResonantFilter::ResonantFilter(FilterMode mode, float cutoff, int sampleRate, float resonance)
    : mode_(mode), sampleRate_(static_cast<float>(sampleRate)), damping_(1.0f / resonance) {
  QV_ASSERT(sampleRate > 0 && resonance > 0, "a filter needs a sample rate and a positive resonance");
  SetCutoff(cutoff);
}

inline void ResonantFilter::SetCutoff(float cutoff) {
  // Kept below Nyquist, where the warped frequency would run off to infinity.
  const float limited = std::clamp(cutoff, 10.0f, sampleRate_ * 0.45f);
  const float g = std::tan(3.14159265f * limited / sampleRate_);
  a1_ = 1.0f / (1.0f + g * (g + damping_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

inline float ResonantFilter::Process(float input) {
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
