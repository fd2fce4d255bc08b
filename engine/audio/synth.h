#pragma once
// Whole-clip operations of the sound synthesiser: mixing, loudness,
// fades, and the folding that makes a clip loop without a seam. The
// building blocks (oscillator, envelope, filter, tone, sequencer) live
// in the synth_*.h headers, included here for convenience.

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_envelope.h"
#include "engine/audio/synth_filter.h"
#include "engine/audio/synth_oscillator.h"
#include "engine/audio/synth_sequencer.h"
#include "engine/audio/synth_tone.h"

namespace qv {

// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractions detune.
float MidiToHertz(float note);
int SecondsToFrames(double seconds, int sampleRate);

// Adds `source` into `target` from `atSeconds` on, scaled by `gain`. A mono
// source fills both sides of a stereo target; a stereo source into a mono
// target is averaged. Whatever falls past the end of `target` is dropped.
void MixInto(AudioClip& target, const AudioClip& source, double atSeconds, float gain = 1);

// Largest absolute sample (0 for an empty clip).
float Peak(const AudioClip& clip);
void ApplyGain(AudioClip& clip, float gain);
// Scales the clip so that its largest sample is `peak`; silence stays silent.
void Normalize(AudioClip& clip, float peak);
// A gentle saturation: quiet samples pass almost unchanged, loud ones bend
// towards ±1 and never reach past it.
void SoftClip(AudioClip& clip, float drive = 1);
// Subtracts each channel's average, so that a loop carries no constant
// offset (lopsided pulse waves leave one) and stays periodic.
void RemoveOffset(AudioClip& clip);
// Linear fades at both ends, so that a one-shot neither starts nor stops with a click.
void FadeEdges(AudioClip& clip, float fadeInSeconds, float fadeOutSeconds);

// For a clip rendered with a tail past the loop point: adds everything after
// `loopFrames` back onto the start (as the next time round would hear it)
// and cuts the clip to the loop. Suited to notes, whose tails simply sum.
void FoldLoopTail(AudioClip& clip, int loopFrames);
// For a clip rendered `crossfadeFrames` longer than the loop: blends that
// overhang into the start with an equal-power crossfade and cuts the clip.
// Suited to noise and drones, which have no natural edges.
void CrossfadeLoop(AudioClip& clip, int loopFrames);

}  // namespace qv
