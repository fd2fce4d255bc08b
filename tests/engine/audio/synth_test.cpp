/*
 * Checks the sound code on clips synthesized in memory, judging them by measurement and not
 * against stored recordings: sign changes stand for pitch, RMS for loudness, the peak for range.
 * The tests climb from envelope, oscillator and filter to whole tones, then to patterns rendered
 * as loops. RenderOscillator supplies raw waves to the oscillator, filter and crossfade tests, and
 * ExpectSeamless judges both kinds of looping clip.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv {
namespace {

// Oscillators and filters run at this rate while clips built from a length in seconds use
// AudioClip's default, so the two must agree.
constexpr int rate = 44100;

// A plain wave changes sign twice a cycle, so n changes in t seconds mean about n / (2t) Hz. Zero
// counts as positive: -0.1, 0, 0.1 is one change, not two. Indexes are samples, so the clip must
// be mono.
int SignChanges(const AudioClip& clip, int from, int to) {
  int changes = 0;
  for (int i = from + 1; i < to; ++i) {
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++changes;
  }
  return changes;
}

// A start past zero leaves out the opening of a sound. It must be below the sample count, or the
// division has nothing to divide by.
float Rms(const std::vector<float>& samples, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < samples.size(); ++i) sum += samples[i] * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() - from)));
}

AudioClip RenderOscillator(Waveform waveform, float frequency, double seconds, std::uint32_t seed = 1) {
  AudioClip clip("test", seconds);
  Oscillator oscillator(waveform, rate, seed);
  for (float& sample : clip.samples) sample = oscillator.Next(frequency);
  return clip;
}

struct EnvelopeCase {
  const char* what;
  float gate;
};

TEST(Envelope, RisesToFullLevelSettlesAndFadesToSilenceWithoutJumps) {
  // Attack 0.01 s, decay 0.1 s, sustain level 0.5, release 0.2 s. The decay therefore ends at 0.11
  // s, and the three gates fall after it, inside it (0.05) and inside the attack (0.004).
  const Adsr envelope{0.01f, 0.1f, 0.5f, 0.2f};
  const EnvelopeCase cases[] = {{"held past the decay", 0.5f},
                                {"released during the decay", 0.05f},
                                {"released during the attack", 0.004f}};
  for (const EnvelopeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(envelope.Level(0, c.gate), 0.0f);
    EXPECT_EQ(envelope.Level(c.gate + 0.2f + 0.001f, c.gate), 0.0f);
    const float step = 1.0f / rate;
    float previous = 0, highest = 0;
    for (float t = step; t < envelope.Duration(c.gate) + 0.01f; t += step) {
      const float level = envelope.Level(t, c.gate);
      // A straight rise to 1 in 0.01 s takes about 0.0023 per sample, so 0.01 lets normal slopes
      // through but not a release that starts from a level other than the one reached.
      EXPECT_LE(std::fabs(level - previous), 0.01f) << "jump at " << t;
      EXPECT_GE(level, 0.0f);
      // The previous sample must lie past the gate too, since the step that spans the release may
      // still be rising.
      if (t - step > c.gate) {
        EXPECT_LE(level, previous + 1e-6f) << "rising after the release at " << t;
      }
      highest = std::max(highest, level);
      previous = level;
    }
    EXPECT_LE(highest, 1.0f);
  }
  EXPECT_NEAR(envelope.Level(0.01f, 1.0f), 1.0f, 1e-4f);
  EXPECT_NEAR(envelope.Level(0.3f, 1.0f), 0.5f, 1e-6f);
}

TEST(Oscillator, EveryWaveformStaysInRangeAndSoundsAtItsPitch) {
  for (Waveform waveform : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
    SCOPED_TRACE(static_cast<int>(waveform));
    const AudioClip clip = RenderOscillator(waveform, 220, 1.0);
    EXPECT_LE(Peak(clip), 1.0f);
    EXPECT_GT(Peak(clip), 0.9f);
    // 220 cycles with two changes each; the slack is for the ends of the clip.
    EXPECT_NEAR(SignChanges(clip, 0, clip.FrameCount()), 440, 3);
  }
}

TEST(Oscillator, FastSineMatchesTheLibrarySineOverManyCycles) {
  for (double phase = -3.0; phase < 3.0; phase += 0.000731) {
    // About 8200 points are tried, negative phases included; ASSERT stops at the first miss.
    ASSERT_NEAR(SineOfCycles(phase), std::sin(2 * 3.14159265358979323846 * phase), 2e-6) << phase;
  }
}

TEST(Oscillator, NoiseRepeatsForTheSameSeedAndDiffersForAnother) {
  const AudioClip first = RenderOscillator(Waveform::Noise, 0, 0.1, 42);
  const AudioClip again = RenderOscillator(Waveform::Noise, 0, 0.1, 42);
  const AudioClip other = RenderOscillator(Waveform::Noise, 0, 0.1, 43);
  EXPECT_EQ(first.samples, again.samples);
  EXPECT_NE(first.samples, other.samples);
  EXPECT_LE(Peak(first), 1.0f);
  // The mean square of such values is 1/3, so the RMS is about 0.577.
  EXPECT_NEAR(Rms(first.samples, 0), 1.0f / std::sqrt(3.0f), 0.02f);  // uniform in -1 .. 1
}

struct FilterCase {
  FilterMode mode;
  float cutoff;
  float frequency;
  bool passes;
};

TEST(ResonantFilter, PassesItsBandAndCutsTheRest) {
  const FilterCase cases[] = {
      {FilterMode::LowPass, 500, 100, true},      {FilterMode::LowPass, 500, 5000, false},
      {FilterMode::HighPass, 2000, 200, false},   {FilterMode::HighPass, 2000, 10000, true},
      {FilterMode::BandPass, 1000, 1000, true},   {FilterMode::BandPass, 1000, 80, false},
      {FilterMode::BandPass, 1000, 12000, false},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.cutoff << " Hz, input "
                                    << c.frequency << " Hz");
    const AudioClip input = RenderOscillator(Waveform::Sine, c.frequency, 0.5);
    ResonantFilter filter(c.mode, c.cutoff, rate);
    std::vector<float> output;
    for (float sample : input.samples) output.push_back(filter.Process(sample));
    // The first 4410 samples are left out on both sides, so the filter's settling does not count
    // in the gain.
    const float gain = Rms(output, rate / 10) / Rms(input.samples, rate / 10);
    if (c.passes) {
      EXPECT_GT(gain, 0.9f);
      EXPECT_LT(gain, 1.1f);
    } else {
      EXPECT_LT(gain, 0.2f);
    }
  }
}

TEST(Tone, PitchSweepGlidesToItsTargetAndHolds) {
  Tone tone;
  tone.frequency = 200;
  tone.sweepSemitones = 12;
  tone.sweepSeconds = 0.1f;
  tone.envelope = {0.001f, 0.0f, 1.0f, 0.001f};
  tone.gate = 0.5f;
  AudioClip clip("sweep", 0.6);
  RenderTone(tone, clip, 0);
  // Twelve semitones in 0.1 s is six in the first 0.05 s. The mean is about 244 Hz, which makes
  // some 24 sign changes.
  EXPECT_NEAR(SignChanges(clip, 0, rate / 20), 2 * 0.05 * 200 * 1.22,
              4);  // first half: between 200 and ~283 Hz
  // From 0.2 s to 0.45 s the sweep is over and the gate still open: 100 cycles at 400 Hz, 200
  // changes.
  EXPECT_NEAR(SignChanges(clip, rate / 5, rate / 5 + rate / 4), 2 * 400 / 4, 2);
}

TEST(SoftClip, NeverPassesUnitRangeAndLeavesQuietSamplesAlone) {
  AudioClip clip("loud", 0.0);
  for (float x = -50; x <= 50; x += 0.25f) clip.samples.push_back(x);
  clip.samples.push_back(0.01f);
  SoftClip(clip);
  EXPECT_LE(Peak(clip), 1.0f);
  EXPECT_NEAR(clip.samples.back(), 0.01f, 1e-5f);
  Normalize(clip, 0.5f);
  EXPECT_FLOAT_EQ(Peak(clip), 0.5f);
}

TEST(Sequencer, PatternTokensBecomeNotesChordsHitsAndRests) {
  // Tokens take half a beat each from beat 2. The dash stretches C4 to a full beat, the dot leaves
  // beat 3 silent, the plus stacks two notes on 3.5, and bar lines take no time.
  const std::vector<Note> notes = NotesFromPattern("C4 - . E4+G4 |x X|Bb3 F#5", 0.5, 2);
  struct Expected {
    double beat, beats;
    float pitch, velocity;
  };
  const Expected expected[] = {{2.0, 1.0, 60, 1}, {3.5, 0.5, 64, 1}, {3.5, 0.5, 67, 1}, {4.0, 0.5, 0, 0.6f},
                               {4.5, 0.5, 0, 1},  {5.0, 0.5, 58, 1}, {5.5, 0.5, 78, 1}};
  ASSERT_EQ(notes.size(), std::size(expected));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].beat);
    EXPECT_DOUBLE_EQ(notes[i].beats, expected[i].beats);
    EXPECT_FLOAT_EQ(notes[i].pitch, expected[i].pitch);
    EXPECT_FLOAT_EQ(notes[i].velocity, expected[i].velocity);
  }
}

// The step across the loop point must look like any other step of the clip.
void ExpectSeamless(const AudioClip& clip) {
  double sum = 0;
  for (std::size_t i = 1; i < clip.samples.size(); ++i) {
    const double step = clip.samples[i] - clip.samples[i - 1];
    sum += step * step;
  }
  const double typical = std::sqrt(sum / static_cast<double>(clip.samples.size()));
  // Four times the RMS step leaves room for a steep moment, and 1e-4 for a nearly silent clip. The
  // clip must not be empty.
  EXPECT_LE(std::fabs(clip.samples.back() - clip.samples.front()), 4 * typical + 1e-4);
}

TEST(Sequencer, TailsRingingPastTheEndComeBackAtTheStart) {
  // At 120 beats a minute the note starts at 1.5 s of a 2 s loop and rings past its end.
  NoteTrack bell{Tone{}, NotesFromPattern(". . . A4", 1)};
  bell.instrument.envelope = Adsr::Pluck(1.5f);
  const AudioClip loop = RenderLoop({bell}, 120, 4, 1);
  EXPECT_EQ(loop.FrameCount(), 2 * rate);
  // Two neighbours are added because one alone might sit on a zero crossing.
  EXPECT_GT(std::fabs(loop.samples[100]) + std::fabs(loop.samples[101]), 0.01f) << "the tail is missing";
  ExpectSeamless(loop);
}

TEST(Sequencer, RendersTheSameSamplesEveryTime) {
  NoteTrack hats{Tone{}, NotesFromPattern("x X x X x X x X", 0.5)};
  hats.instrument.waveform = Waveform::Noise;
  hats.instrument.filter = FilterMode::HighPass;
  hats.instrument.cutoff = 6000;
  hats.instrument.envelope = Adsr::Pluck(0.05f);
  NoteTrack bass{Tone{}, NotesFromPattern("C2 - G2 -", 1)};
  bass.instrument.waveform = Waveform::Saw;
  const AudioClip first = RenderLoop({hats, bass}, 100, 4, 2);
  const AudioClip second = RenderLoop({hats, bass}, 100, 4, 2);
  EXPECT_EQ(first.samples, second.samples);
  // Two silent clips would also be equal, so the loop must be audible.
  EXPECT_GT(Peak(first), 0.1f);
}

TEST(CrossfadeLoop, NoiseLoopsWithoutASeam) {
  AudioClip wind = RenderOscillator(Waveform::Noise, 0, 1.2, 7);
  ResonantFilter filter(FilterMode::LowPass, 400, rate);
  for (float& sample : wind.samples) sample = filter.Process(sample);
  // Proves that the raw clip has a step at the loop point; without one the crossfade would have
  // nothing to show.
  ASSERT_GT(std::fabs(wind.samples[rate - 1] - wind.samples[0]), 0.005f) << "no seam to hide in this clip";
  CrossfadeLoop(wind, rate);
  EXPECT_EQ(wind.FrameCount(), rate);
  ExpectSeamless(wind);
}

TEST(MixInto, SpreadsMonoOverStereoAndDropsWhatFallsPastTheEnd) {
  AudioClip stereo("target", 0.1, 2);
  AudioClip mono("source", 0.1);
  for (float& sample : mono.samples) sample = 0.25f;
  // Half of the source runs past the target's end. 0.25 at gain 2 gives 0.5 in both channels, and
  // these values are exact in binary, so EXPECT_EQ works.
  MixInto(stereo, mono, 0.05, 2.0f);
  const int offset = SecondsToFrames(0.05, rate);
  EXPECT_EQ(stereo.samples[2 * (offset - 1)], 0.0f);
  EXPECT_EQ(stereo.samples[2 * offset], 0.5f);
  EXPECT_EQ(stereo.samples[2 * offset + 1], 0.5f);
  EXPECT_EQ(stereo.samples.back(), 0.5f);
  EXPECT_EQ(stereo.FrameCount(), SecondsToFrames(0.1, rate));
}

}  // namespace
}  // namespace qv
