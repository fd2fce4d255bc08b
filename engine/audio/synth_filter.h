#pragma once
// A resonant state-variable filter for the synthesiser (low, high or band
// pass). Its cutoff may move while it runs, for sweeps, without clicks.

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

}  // namespace qv
