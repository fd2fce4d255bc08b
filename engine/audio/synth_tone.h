#pragma once
// One synthesised note: an oscillator shaped by an envelope, with optional
// pitch sweep, vibrato and a (possibly sweeping) filter. Plain data; the
// sound bank and the sequencer fill it in and render it into a clip.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_envelope.h"
#include "engine/audio/synth_filter.h"
#include "engine/audio/synth_oscillator.h"

namespace qv {

struct Tone {
  Waveform waveform = Waveform::Sine;
  float frequency = 440;     // Hz at the start of the note
  float sweepSemitones = 0;  // pitch glides by this much ...
  float sweepSeconds = 0;    // ... over this time, then holds
  float vibratoRate = 0;     // Hz
  float vibratoSemitones = 0;
  float pulseWidth = 0.5f;  // square waves only
  Adsr envelope;
  float gate = 0.1f;  // seconds the note is held before its release
  float gain = 1;
  float pan = 0;  // -1 left .. 1 right, stereo clips only
  FilterMode filter = FilterMode::None;
  float cutoff = 1000;  // Hz at the start of the note
  float endCutoff = 0;  // Hz at the end of the note; 0 keeps it fixed
  float resonance = 0.707f;
  std::uint32_t seed = 1;  // noise only

  // Seconds from the start until the note is silent.
  float Duration() const { return envelope.Duration(gate); }
  // Equal tones render equal samples (noise ones only with equal seeds).
  bool operator==(const Tone&) const = default;
};

// Left and right gains of a tone at `pan` in a stereo clip.
void StereoGains(float pan, float& left, float& right);

// Adds the tone to `target` from `startSeconds` on (which may be negative: the
// tone then began before the clip). What would fall past the end of the clip
// is dropped, so callers size the clip to hold the tail.
void RenderTone(const Tone& tone, AudioClip& target, double startSeconds);

// The tone's first `frames` samples alone, mono: what RenderTone adds to a
// mono clip.
std::vector<float> ToneSamples(const Tone& tone, long frames, int sampleRate);

// A tone and where it starts, for RenderTones.
struct PlacedTone {
  Tone tone;
  double startSeconds = 0;
};

// Adds the tones to `target` as RenderTone would, one after another, with the
// same samples; but the tones are rendered side by side, and the clip mixed
// stretch by stretch, so a clip of many or long tones takes less time.
void RenderTones(const std::vector<PlacedTone>& tones, AudioClip& target);

}  // namespace qv
