#include "engine/core/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "engine/audio/synth.h"

namespace qv {
namespace {

constexpr int rate = 44100;

// Restores the default thread count when a test ends, whatever it set.
class ThreadLimit {
 public:
  explicit ThreadLimit(int threads) { SetWorkerThreads(threads); }
  ~ThreadLimit() { SetWorkerThreads(0); }
};

Tone Voice(Waveform waveform, float frequency, float gain, float pan = 0) {
  Tone tone;
  tone.waveform = waveform;
  tone.frequency = frequency;
  tone.envelope = {0.01f, 0.2f, 0.5f, 0.3f};
  tone.gate = 0.4f;
  tone.gain = gain;
  tone.pan = pan;
  return tone;
}

// Tones of every kind the renderer distinguishes: noise, bends, filter
// sweeps, one that began before the clip, one cut off by its end, a silent
// one, and several overlapping across the stretches the mix is made in.
std::vector<PlacedTone> MixedTones() {
  Tone noise = Voice(Waveform::Noise, 0, 0.3f, -0.7f);
  noise.filter = FilterMode::BandPass;
  noise.cutoff = 2000;
  noise.seed = 17;
  Tone sweep = Voice(Waveform::Saw, 110, 0.5f, 0.4f);
  sweep.filter = FilterMode::LowPass;
  sweep.cutoff = 3000;
  sweep.endCutoff = 300;
  sweep.sweepSemitones = -12;
  sweep.sweepSeconds = 0.3f;
  Tone wobble = Voice(Waveform::Square, 330, 0.2f);
  wobble.vibratoRate = 6;
  wobble.vibratoSemitones = 0.3f;
  wobble.gate = 1.5f;
  std::vector<PlacedTone> tones = {
      {noise, 0.05}, {sweep, 0.1}, {wobble, -0.4}, {Voice(Waveform::Sine, 440, 0), 0.2}, {sweep, 0.93}};
  for (int i = 0; i < 12; ++i)
    tones.push_back({Voice(Waveform::Triangle, 200.0f + 37.0f * i, 0.1f), 0.07 * i});
  return tones;
}

TEST(ParallelFor, RunsEveryPieceExactlyOnceWhateverTheThreadCount) {
  for (int threads : {1, 3, 16}) {
    for (int count : {0, 1, 5, 1000}) {
      SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " pieces");
      const ThreadLimit limit(threads);
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      ParallelFor(count, [&](int piece) { runs[static_cast<std::size_t>(piece)].fetch_add(1); });
      int wrong = 0;
      for (const std::atomic<int>& run : runs) wrong += run.load() != 1;
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(RenderTones, AddsExactlyWhatRenderingTheTonesOneAfterAnotherAdds) {
  const std::vector<PlacedTone> tones = MixedTones();
  for (int channels : {1, 2}) {
    for (int threads : {1, 0}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, thread limit " << threads);
      const ThreadLimit limit(threads);
      // The clip already holds a sound, which the tones are added to.
      AudioClip expected("", 1.0, channels, rate);
      RenderTone(Voice(Waveform::Sine, 98, 0.4f), expected, 0);
      AudioClip mixed = expected;
      for (const PlacedTone& placed : tones) RenderTone(placed.tone, expected, placed.startSeconds);
      RenderTones(tones, mixed);
      EXPECT_EQ(mixed.samples, expected.samples);
      EXPECT_GT(Peak(mixed), 0.2f);
    }
  }
}

// The loop as one buffer per track would make it: every note rendered in
// place, the tracks summed in order, the tails folded back to the start.
AudioClip TrackByTrack(const std::vector<NoteTrack>& tracks, float bpm, double loopBeats, int channels) {
  const double beatSeconds = 60.0 / bpm;
  AudioClip sum("", loopBeats * beatSeconds + 3.0, channels, rate);
  for (const NoteTrack& track : tracks) {
    AudioClip part("", sum.Length(), channels, rate);
    for (const Note& note : track.notes) {
      Tone tone = track.instrument;
      tone.gate = static_cast<float>(note.beats * beatSeconds);
      tone.frequency = MidiToHertz(note.pitch + track.transpose);
      tone.gain *= note.velocity;
      RenderTone(tone, part, note.beat * beatSeconds);
    }
    for (std::size_t i = 0; i < sum.samples.size(); ++i) sum.samples[i] += part.samples[i];
  }
  FoldLoopTail(sum, SecondsToFrames(loopBeats * beatSeconds, rate));
  return sum;
}

TEST(Sequencer, RepeatedNotesMixToTheSameSamplesAsRenderingEveryNoteInPlace) {
  // Notes repeat with other lengths, loudness and transpositions, chords
  // overlap, and long tails ring across the loop's end.
  Tone pad = Voice(Waveform::Saw, 0, 0.2f, -0.3f);
  pad.filter = FilterMode::LowPass;
  pad.cutoff = 1200;
  pad.envelope = {0.2f, 0.3f, 0.6f, 1.2f};
  Tone bell = Voice(Waveform::Sine, 0, 0.5f, 0.6f);
  bell.envelope = Adsr::Pluck(0.9f);
  NoteTrack chords{pad, NotesFromPattern("C4+E4+G4 - A3+C4+E4 C4+E4+G4 - - F3+A3+C4 C4+E4+G4", 1)};
  NoteTrack tune{bell, NotesFromPattern("E5 E5 - G5 E5 . C6 - E5", 0.5)};
  tune.notes[1].velocity = 0.5f;
  NoteTrack echo = tune;
  echo.transpose = 12;
  echo.instrument.pan = -0.8f;
  const std::vector<NoteTrack> tracks = {chords, tune, echo};
  for (int channels : {1, 2}) {
    SCOPED_TRACE(testing::Message() << channels << " channels");
    const AudioClip loop = RenderLoop(tracks, 110, 8, channels, rate);
    const AudioClip expected = TrackByTrack(tracks, 110, 8, channels);
    EXPECT_EQ(loop.samples, expected.samples);
    EXPECT_GT(Peak(loop), 0.2f);
  }
}

TEST(Sequencer, EveryNoiseHitOfATrackSoundsDifferent) {
  Tone hat = Voice(Waveform::Noise, 0, 1);
  hat.envelope = Adsr::Pluck(0.05f);
  const AudioClip loop = RenderLoop({{hat, NotesFromPattern("x x x x", 1)}}, 120, 4, 1, rate);
  const int beat = rate / 2;
  int same = 0;
  for (int i = 0; i < 1000; ++i)
    same += loop.samples[static_cast<std::size_t>(i)] == loop.samples[static_cast<std::size_t>(beat + i)];
  EXPECT_LT(same, 10);
  EXPECT_GT(Peak(loop), 0.1f);
}

TEST(WholeClipPasses, ReachEveryPartOfALongStereoClip) {
  // Long enough to be worked on in several stretches.
  AudioClip clip("", 20.0, 2, rate);
  for (std::size_t i = 0; i < clip.samples.size(); i += 2) {
    clip.samples[i] = 0.25f + 0.1f * std::sin(static_cast<float>(i) * 0.001f);
    clip.samples[i + 1] = -0.125f;
  }
  clip.samples[clip.samples.size() - 4] = 0.9f;  // the loudest sample, near the end, on the left
  EXPECT_FLOAT_EQ(Peak(clip), 0.9f);
  RemoveOffset(clip);
  for (int channel = 0; channel < 2; ++channel) {
    double sum = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < clip.samples.size(); i += 2)
      sum += clip.samples[i];
    EXPECT_NEAR(sum / clip.FrameCount(), 0.0, 1e-6) << "channel " << channel;
  }
  EXPECT_NEAR(clip.samples.back(), 0.0f, 1e-6f);
  Normalize(clip, 0.5f);
  EXPECT_FLOAT_EQ(Peak(clip), 0.5f);
  SoftClip(clip, 4);
  EXPECT_NEAR(clip.samples[clip.samples.size() - 4], std::tanh(4 * 0.5f), 1e-6f);
}

}  // namespace
}  // namespace qv
