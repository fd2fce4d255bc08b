/*
 * Builds the game's sound bank and checks the samples themselves, with no playback. The tests
 * share one bank, made on first use, and measure it with small helpers for the level at either end
 * of a clip and for the seam of a loop. Loops and one-shots are held to different rules, and
 * IsLoopClip decides which apply. The recipes and repeated builds are compared with the shared
 * bank sample by sample, so the synthesis has to be deterministic.
 */
#include "game/shell/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/core/parallel_for.h"

namespace qv {
namespace {

// The static is built by the first test that asks and then reused, as each test only reads it.
const std::vector<AudioClip>& Bank() {
  static const std::vector<AudioClip> bank = BuildSoundBank();
  return bank;
}

// Every clip the audio manager and the scene objects play.
const char* const requiredClips[] = {
    "click",
    "warning",
    "bounceBall_1",
    "bounceBall_2",
    "bounceBall_3",
    "bounceBall_4",
    "bounceBall_5",
    "bounceBall_6",
    "starCollect",
    "jump",
    "hitLaser",
    "activationBallOn",
    "activationBallOff",
    "redButton",
    "checkpointCollect",
    "count",
    "applause",
    "swooshBall",
    "finishBall1",
    "finishBall2",
    "finishBall3",
    "menuMusic",
    "gameplayMusic",
    "mountainsBackground",
    "rolling",
    "barrelExplosion",
    "bollardMotor",
    "activationPlatformHum",
    "laserHum",
};

// Samples are interleaved, so the first frame is the first `channels` samples, and the loudest
// channel counts. The clip must not be empty.
float FirstFrameLevel(const AudioClip& clip) {
  float level = 0;
  for (int c = 0; c < clip.channels; ++c) level = std::max(level, std::fabs(clip.samples[c]));
  return level;
}

float LastFrameLevel(const AudioClip& clip) {
  float level = 0;
  for (int c = 0; c < clip.channels; ++c)
    level = std::max(level, std::fabs(clip.samples[clip.samples.size() - 1 - c]));
  return level;
}

// Largest jump from the last frame back to the first, against the clip's typical step.
double SeamRatio(const AudioClip& clip) {
  // Steps are taken between samples `channels` apart, which compares each channel with itself. The
  // result is the largest seam divided by the root mean square step. For the mono samples 0, 1, 0,
  // -1 the steps are 1, -1, -1 with a mean square of 1, and the seam from -1 to 0 is 1, so the
  // ratio is 1. The clip needs at least two frames and some movement, or the division has no
  // meaning.
  const std::size_t channels = static_cast<std::size_t>(clip.channels);
  double sum = 0, seam = 0;
  for (std::size_t i = channels; i < clip.samples.size(); ++i) {
    const double step = clip.samples[i] - clip.samples[i - channels];
    sum += step * step;
  }
  for (std::size_t c = 0; c < channels; ++c) {
    seam = std::max(seam, static_cast<double>(
                              std::fabs(clip.samples[c] - clip.samples[clip.samples.size() - channels + c])));
  }
  return seam / std::sqrt(sum / static_cast<double>(clip.samples.size() - channels));
}

TEST(SoundBank, HoldsEveryClipTheGamePlaysUnderItsName) {
  for (const char* name : requiredClips) {
    SCOPED_TRACE(name);
    const AudioClip* clip = FindClip(Bank(), name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->Length(), 0.03f);
  }
  EXPECT_EQ(Bank().size(), SoundBankContents().size());
  EXPECT_EQ(FindClip(Bank(), "noSuchClip"), nullptr);
}

// A silent run plays the loops by their declared length without making
// them; the game would drift from the heard one if they differed by a frame.
TEST(SoundBank, TheRecipesNameEveryClipAndEachLoopDeclaresTheLengthItIsMadeWith) {
  const std::vector<ClipRecipe> recipes = SoundBankRecipes();
  // The loop below indexes both lists with the same i, so a difference in size has to end the test
  // here.
  ASSERT_EQ(recipes.size(), Bank().size());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    SCOPED_TRACE(recipes[i].name);
    EXPECT_EQ(recipes[i].name, Bank()[i].name);
    // A recipe gives a frame count above 0 only for a loop; for a one-shot there is no declared
    // length to compare.
    EXPECT_EQ(recipes[i].frames > 0, IsLoopClip(recipes[i].name));
    if (recipes[i].frames > 0) {
      EXPECT_EQ(recipes[i].frames, Bank()[i].FrameCount());
      EXPECT_EQ(recipes[i].channels, Bank()[i].channels);
    }
  }
  // A recipe makes the same samples the bank holds.
  const AudioClip made = recipes[0].make();
  EXPECT_EQ(made.samples, Bank()[0].samples);
}

TEST(SoundBank, EveryClipIsAudibleFiniteCentredAndWithinFullScale) {
  for (const AudioClip& clip : Bank()) {
    SCOPED_TRACE(clip.name);
    // This must stop the test, because the remainder below divides by the channel count.
    ASSERT_TRUE(clip.channels == 1 || clip.channels == 2);
    EXPECT_EQ(clip.sampleRate, 44100);
    ASSERT_EQ(clip.samples.size() % static_cast<std::size_t>(clip.channels), 0u);
    // Gathered into one flag so that a broken clip reports one failure instead of one for each
    // sample.
    bool finite = true;
    for (float sample : clip.samples) finite = finite && std::isfinite(sample);
    EXPECT_TRUE(finite);
    EXPECT_LE(Peak(clip), 1.0f);
    EXPECT_GT(Peak(clip), 0.2f);
    double sum = 0;
    for (float sample : clip.samples) sum += sample;
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip.samples.size())), 0.01) << "a constant offset";
  }
}

TEST(SoundBank, OneShotsStartAndEndInSilenceAndLoopsJoinWithoutAClick) {
  for (const AudioClip& clip : Bank()) {
    SCOPED_TRACE(clip.name);
    if (IsLoopClip(clip.name)) {
      // A seam may be up to four times the typical step, since ordinary steps in the clip also
      // exceed their own average.
      EXPECT_LT(SeamRatio(clip), 4.0);
      EXPECT_GT(clip.Length(), 1.5f);
    } else {
      EXPECT_LT(FirstFrameLevel(clip), 0.01f);
      EXPECT_LT(LastFrameLevel(clip), 0.01f);
    }
  }
}

TEST(SoundBank, MusicLoopsLastAtLeastHalfAMinuteInStereo) {
  for (const char* name : {"menuMusic", "gameplayMusic"}) {
    SCOPED_TRACE(name);
    const AudioClip* clip = FindClip(Bank(), name);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(IsLoopClip(name));
    EXPECT_EQ(clip->channels, 2);
    EXPECT_GE(clip->Length(), 30.0f);
    EXPECT_LE(clip->Length(), 60.0f);
  }
}

TEST(SoundBank, HarderBouncesAreLouderAndLower) {
  // The start values let band 1 pass: a peak of 2 is above full scale, and a pitch of 0 asks for
  // at least one sign change. From there each band must be quieter and higher than the one before,
  // so band 1 is the hardest bounce.
  float previousPeak = 2, previousPitch = 0;
  for (int band = 1; band <= 6; ++band) {
    const std::string name = "bounceBall_" + std::to_string(band);
    SCOPED_TRACE(name);
    const AudioClip* clip = FindClip(Bank(), name);
    ASSERT_NE(clip, nullptr);
    int changes = 0;
    // Sign changes stand in for pitch, as a tone crosses zero twice in each period. Only the first
    // quarter of the clip is counted.
    for (std::size_t i = 1; i < clip->samples.size() / 4; ++i) {
      if ((clip->samples[i - 1] < 0) != (clip->samples[i] < 0)) ++changes;
    }
    const float pitch = static_cast<float>(changes);
    EXPECT_LT(Peak(*clip), previousPeak);
    EXPECT_GT(pitch, previousPitch);
    previousPeak = Peak(*clip);
    previousPitch = pitch;
  }
}

TEST(SoundBank, BuildsTheSameSamplesEveryTimeWhateverTheNumberOfThreads) {
  for (int threads : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << "thread limit " << threads);
    SetWorkerThreads(threads);
    const std::vector<AudioClip> again = BuildSoundBank();
    // Put back before the first assertion, which may leave the test early and would otherwise pass
    // the limit on to later tests.
    SetWorkerThreads(0);
    ASSERT_EQ(again.size(), Bank().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
      // The floats must match exactly, so neither the order in which threads finish nor their
      // number may reach the samples.
      EXPECT_EQ(again[i].samples, Bank()[i].samples) << again[i].name;
    }
  }
}

}  // namespace
}  // namespace qv
