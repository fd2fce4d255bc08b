// Short cues: interface ticks, pickups, impacts and mechanisms. Each is a
// few tones layered in a mono clip that starts and ends in silence.

#include <utility>
#include <vector>

#include "engine/audio/synth.h"
#include "game/shell/sound_bank_recipes.h"

namespace qv::sound_recipes {

namespace {

// The clip stays unnamed here; Finish in the sound bank names it and normalises its peak, so the
// gains below only balance the layers within one cue.
AudioClip Blank(double seconds, int channels = 1) { return AudioClip("", seconds, channels, sampleRate); }

// The ring time sets both the pluck envelope and the gate. Callers adjust the returned tone before
// rendering it, often just to shorten the attack.
Tone Struck(Waveform waveform, float frequency, float ring, float gain) {
  Tone tone;
  tone.waveform = waveform;
  tone.frequency = frequency;
  tone.envelope = Adsr::Pluck(ring);
  tone.gate = ring;
  tone.gain = gain;
  return tone;
}

// Shared ending of every one-shot: no click at either end.
AudioClip Finished(AudioClip clip) {
  FadeEdges(clip, 0.001f, 0.01f);
  return clip;
}

}  // namespace

void AddChime(AudioClip& clip, double at, float pitch, float ring, float gain) {
  // Overtones of a small bell ring shorter than the fundamental.
  struct Partial {
    float ratio, gain, ring;
  };
  for (const Partial& partial :
       {Partial{1, 1, 1}, Partial{2, 0.35f, 0.5f}, Partial{3, 0.12f, 0.3f}, Partial{4.2f, 0.06f, 0.2f}}) {
    // Note 81 is 880 Hz, so with a ring of 0.6 s the partials are 880, 1760, 2640 and 3696 Hz,
    // ringing for 0.6, 0.3, 0.18 and 0.12 s.
    Tone tone =
        Struck(Waveform::Sine, MidiToHertz(pitch) * partial.ratio, ring * partial.ring, gain * partial.gain);
    RenderTone(tone, clip, at);
  }
}

// Returns the tone unrendered so that BarrelExplosion can gather many of them for one RenderTones
// call; AddNoiseHit renders a single one at once. The band-pass cutoff gives the hit its colour,
// hence the frequency of 0.
Tone NoiseHit(float cutoff, float ring, float gain, unsigned seed, float pan) {
  Tone hit = Struck(Waveform::Noise, 0, ring, gain);
  hit.envelope.attack = 0.001f;
  hit.filter = FilterMode::BandPass;
  hit.cutoff = cutoff;
  hit.resonance = 1.2f;
  hit.seed = seed;
  hit.pan = pan;
  return hit;
}

void AddNoiseHit(AudioClip& clip, double at, float cutoff, float ring, float gain, unsigned seed, float pan) {
  RenderTone(NoiseHit(cutoff, ring, gain, seed, pan), clip, at);
}

AudioClip Click() {
  AudioClip clip = Blank(0.07);
  Tone tick = Struck(Waveform::Sine, 1500, 0.03f, 1);
  tick.envelope.attack = 0.0008f;
  tick.sweepSemitones = -7;
  tick.sweepSeconds = 0.02f;
  RenderTone(tick, clip, 0);
  AddNoiseHit(clip, 0, 4000, 0.008f, 0.3f, 11);
  return Finished(std::move(clip));
}

AudioClip Warning() {
  AudioClip clip = Blank(0.85);
  AddChime(clip, 0.0, 76, 0.45f, 0.8f);  // E5
  // Starts while the first chime still rings; 0.14 s plus a ring of 0.6 s ends at 0.74 s, inside
  // the 0.85 s clip.
  AddChime(clip, 0.14, 81, 0.6f, 1.0f);  // A5
  return Finished(std::move(clip));
}

AudioClip Count() {
  AudioClip clip = Blank(0.05);
  Tone tick = Struck(Waveform::Sine, 2600, 0.025f, 1);
  tick.envelope.attack = 0.0005f;
  RenderTone(tick, clip, 0);
  // An octave above the main tick, and both quieter and shorter, so it only brightens the start.
  RenderTone(Struck(Waveform::Triangle, 5200, 0.01f, 0.2f), clip, 0);
  return Finished(std::move(clip));
}

AudioClip StarCollect() {
  AudioClip clip = Blank(0.9);
  const float arpeggio[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  // Notes start 0.05 s apart and each rings 0.1 s longer than the one before; the last runs from
  // 0.15 to 0.8 s, which the 0.9 s clip has to hold.
  for (int i = 0; i < 4; ++i) AddChime(clip, 0.05 * i, arpeggio[i], 0.35f + 0.1f * i, 0.7f);
  Tone shimmer = Struck(Waveform::Noise, 0, 0.45f, 0.12f);
  shimmer.envelope.attack = 0.02f;
  shimmer.filter = FilterMode::HighPass;
  shimmer.cutoff = 7000;
  shimmer.seed = 21;
  RenderTone(shimmer, clip, 0.03);
  Tone glint = Struck(Waveform::Sine, MidiToHertz(100), 0.4f, 0.15f);  // E7 with a twinkle
  glint.vibratoRate = 14;
  glint.vibratoSemitones = 0.4f;
  // Enters just after the last arpeggio note, which starts at 0.15 s.
  RenderTone(glint, clip, 0.18);
  return Finished(std::move(clip));
}

AudioClip CheckpointCollect() {
  AudioClip clip = Blank(1.2);
  const float arpeggio[] = {67, 72, 76, 79, 84};  // G4 C5 E5 G5 C6
  for (int i = 0; i < 5; ++i) {
    // The last note starts at 0.28 s and rings to 0.98 s, so lengthening it or the spacing also
    // needs a look at the 1.2 s clip.
    const float ring = i == 4 ? 0.7f : 0.3f;
    RenderTone(Struck(Waveform::Triangle, MidiToHertz(arpeggio[i]), ring, 0.8f), clip, 0.07 * i);
    Tone edge = Struck(Waveform::Square, MidiToHertz(arpeggio[i]), ring * 0.6f, 0.15f);
    edge.filter = FilterMode::LowPass;
    edge.cutoff = 3000;
    RenderTone(edge, clip, 0.07 * i);
  }
  // Falls together with the last arpeggio note and lies an octave above it.
  AddChime(clip, 0.28, 96, 0.5f, 0.25f);
  return Finished(std::move(clip));
}

// Expects 1 to 6, the range the bank uses, which maps to a softness of 0 to 1. Hardness 1 gives a
// 70 Hz thud of 0.2 s with noise cut at 300 Hz; hardness 6 gives 150 Hz, 0.1 s and 800 Hz.
// Loudness is set by the bank's peaks, not here.
AudioClip BounceBall(int hardness) {
  // 1 is the hardest impact: the lowest and longest thud.
  const float soft = static_cast<float>(hardness - 1) / 5.0f;
  AudioClip clip = Blank(0.4);
  Tone thud = Struck(Waveform::Sine, 70 + 80 * soft, 0.2f - 0.1f * soft, 1);
  thud.envelope.attack = 0.001f;
  thud.sweepSemitones = -7;
  thud.sweepSeconds = 0.05f;
  RenderTone(thud, clip, 0);
  Tone body = Struck(Waveform::Noise, 0, 0.03f, 0.5f);
  body.envelope.attack = 0.0005f;
  body.filter = FilterMode::LowPass;
  body.cutoff = 300 + 500 * soft;
  // Seeds 32 to 37 for the six hardnesses, so each bounce has its own noise yet is the same on
  // every run.
  body.seed = 31 + static_cast<unsigned>(hardness);
  RenderTone(body, clip, 0);
  return Finished(std::move(clip));
}

AudioClip Jump() {
  AudioClip clip = Blank(0.55);
  Tone boing;
  boing.waveform = Waveform::Triangle;
  boing.frequency = 180;
  boing.sweepSemitones = 14;
  boing.sweepSeconds = 0.18f;
  boing.vibratoRate = 16;
  boing.vibratoSemitones = 1.2f;
  // With a sustain of 0 the tone has died away after 0.355 s, before the gate closes at 0.4 s.
  boing.envelope = {0.005f, 0.35f, 0.0f, 0.05f};
  boing.gate = 0.4f;
  RenderTone(boing, clip, 0);
  Tone spring = Struck(Waveform::Sine, 90, 0.08f, 0.6f);
  spring.sweepSemitones = -5;
  spring.sweepSeconds = 0.05f;
  RenderTone(spring, clip, 0);
  return Finished(std::move(clip));
}

AudioClip HitLaser() {
  AudioClip clip = Blank(0.28);
  Tone zap = Struck(Waveform::Saw, 1600, 0.18f, 0.8f);
  // Three octaves, a factor of eight in pitch, covered within 0.15 s of the 0.18 s ring; the
  // low-pass closes from 6000 to 800 as well.
  zap.sweepSemitones = -36;
  zap.sweepSeconds = 0.15f;
  zap.filter = FilterMode::LowPass;
  zap.cutoff = 6000;
  zap.endCutoff = 800;
  RenderTone(zap, clip, 0);
  Tone sting = Struck(Waveform::Square, 2400, 0.06f, 0.3f);
  sting.sweepSemitones = -30;
  sting.sweepSeconds = 0.06f;
  RenderTone(sting, clip, 0);
  AddNoiseHit(clip, 0, 5000, 0.05f, 0.3f, 41);
  return Finished(std::move(clip));
}

AudioClip ActivationBall(bool on) {
  AudioClip clip = Blank(0.45);
  // Off plays the same two notes in reverse, and each blip also bends the way the pair moves: up
  // for on, down for off.
  const float first = on ? 67 : 74, second = on ? 74 : 67;  // G4 and D5
  for (int i = 0; i < 2; ++i) {
    Tone blip;
    blip.waveform = Waveform::Square;
    blip.frequency = MidiToHertz(i == 0 ? first : second);
    blip.sweepSemitones = on ? 1.0f : -1.0f;
    blip.sweepSeconds = 0.08f;
    blip.filter = FilterMode::LowPass;
    blip.cutoff = 3000;
    blip.envelope = {0.004f, 0.06f, 0.6f, 0.08f};
    blip.gate = i == 0 ? 0.07f : 0.15f;
    // The second blip starts at 0.09 s, after the first gate closes at 0.07 s but within its 0.08
    // s release, so the two overlap slightly.
    RenderTone(blip, clip, 0.09 * i);
  }
  return Finished(std::move(clip));
}

AudioClip RedButton() {
  AudioClip clip = Blank(0.32);
  Tone clunk = Struck(Waveform::Sine, 160, 0.09f, 1);
  clunk.envelope.attack = 0.001f;
  clunk.sweepSemitones = -10;
  clunk.sweepSeconds = 0.06f;
  RenderTone(clunk, clip, 0);
  Tone housing = Struck(Waveform::Square, 90, 0.05f, 0.4f);
  housing.filter = FilterMode::LowPass;
  housing.cutoff = 400;
  RenderTone(housing, clip, 0);
  AddNoiseHit(clip, 0, 1800, 0.015f, 0.6f, 51);
  AddNoiseHit(clip, 0.055, 2600, 0.01f, 0.35f, 52);  // the latch catching
  return Finished(std::move(clip));
}

AudioClip BarrelExplosion() {
  AudioClip clip = Blank(1.7);
  Tone blast = Struck(Waveform::Noise, 0, 1.2f, 1);
  blast.envelope.attack = 0.003f;
  blast.filter = FilterMode::LowPass;
  blast.cutoff = 5000;
  blast.endCutoff = 150;
  blast.seed = 61;
  Tone boom = Struck(Waveform::Sine, 90, 0.5f, 0.9f);
  boom.sweepSemitones = -14;
  boom.sweepSeconds = 0.3f;
  std::vector<PlacedTone> tones = {{blast, 0}, {boom, 0}};
  // One generator with a fixed seed feeds the whole crackle. Each pass draws the time first and
  // the cutoff second, so adding or swapping a draw changes the hits that follow.
  SynthRandom random(62);
  for (int i = 0; i < 40; ++i) {
    const float at = random.Range(0.02f, 0.8f);
    // Later hits are weaker: the gain falls from 0.49 at 0.02 s to 0.1 at 0.8 s. Each hit takes
    // its own seed, 63 to 102, so that no two share the same noise.
    tones.push_back(
        {NoiseHit(random.Range(1500, 5000), 0.01f, 0.5f * (1 - at), 63 + static_cast<unsigned>(i)), at});
  }
  RenderTones(tones, clip);
  // Applied to the finished mix, so blast, boom and crackle are squashed together, and before the
  // edge fades, which stay the last step.
  SoftClip(clip, 1.5f);
  return Finished(std::move(clip));
}

AudioClip BollardMotor() {
  // Plays while the bollards travel (3.5 s): spins up, runs, winds down.
  AudioClip clip = Blank(3.5);
  Tone motor;
  motor.waveform = Waveform::Saw;
  motor.frequency = MidiToHertz(36);
  motor.sweepSemitones = 5;
  motor.sweepSeconds = 0.3f;
  motor.vibratoRate = 9;
  motor.vibratoSemitones = 0.08f;
  motor.filter = FilterMode::LowPass;
  motor.cutoff = 600;
  motor.envelope = {0.25f, 0.0f, 1.0f, 0.4f};
  // The gate of 3.05 s plus the release of 0.4 s ends at 3.45 s, just inside the 3.5 s clip;
  // change these together with the clip length.
  motor.gate = 3.05f;
  // Whine and grind copy the motor once it is fully set up, so they share its envelope, gate,
  // sweep and vibrato and the layers spin up and down together. A motor setting added below the
  // copies would not reach them.
  Tone whine = motor;
  whine.waveform = Waveform::Square;
  whine.frequency *= 2;
  whine.cutoff = 900;
  whine.gain = 0.3f;
  Tone grind = motor;
  grind.waveform = Waveform::Noise;
  grind.filter = FilterMode::BandPass;
  grind.cutoff = 900;
  grind.gain = 0.2f;
  grind.seed = 71;
  RenderTones({{motor, 0}, {whine, 0}, {grind, 0}}, clip);
  return Finished(std::move(clip));
}

}  // namespace qv::sound_recipes
