// Clips the audio system makes from recipes: a silent run makes only what
// it must measure and keeps no samples; a run with a device makes the long
// loops after the first frame, or at once when one is played before that.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/audio/audio_output.h"
#include "source_fixture.h"

namespace qv::testing {
namespace {

struct Counted {
  std::shared_ptr<std::atomic<int>> makes = std::make_shared<std::atomic<int>>(0);
  ClipRecipe recipe;
};

// A recipe for a tone that counts how often it was made; `declared` gives
// the length beforehand, as the loops do.
Counted CountedTone(const std::string& name, double seconds, bool declared) {
  Counted counted;
  counted.recipe.name = name;
  counted.recipe.frames = declared ? ToneClip(name, seconds).FrameCount() : 0;
  counted.recipe.make = [makes = counted.makes, name, seconds] {
    ++*makes;
    return ToneClip(name, seconds);
  };
  return counted;
}

class ClipRecipeTest : public EngineTest {
 protected:
  ClipRecipeTest() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

  AudioSource& Source(const std::string& clip, bool loop) {
    auto* source = engine->CreateObject("source " + clip).AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->playOnEnable = false;
    return *source;
  }
};

TEST_F(ClipRecipeTest, ASilentRunMakesOnlyTheClipsItMustMeasureAndKeepsTheirLengthWithoutSamples) {
  AudioSystem& audio = InstallAudio(*engine, AudioOutput::Silent);
  Counted cue = CountedTone("Cue", 0.25, false);
  Counted loop = CountedTone("Loop", 3.0, true);
  audio.RegisterClips({cue.recipe, loop.recipe});
  RunFrames(3);
  EXPECT_EQ(*cue.makes, 1);
  EXPECT_EQ(*loop.makes, 0);
  EXPECT_TRUE(audio.AllClipsMade());
  for (const char* name : {"Cue", "Loop"}) {
    ASSERT_NE(audio.FindClip(name), nullptr) << name;
    EXPECT_TRUE(audio.FindClip(name)->samples.empty()) << name;
    // Not even the storage the samples were made in.
    EXPECT_EQ(audio.FindClip(name)->samples.capacity(), 0u) << name;
  }
  EXPECT_NEAR(audio.FindClip("Cue")->Length(), 0.25f, 1e-4f);
  EXPECT_NEAR(audio.FindClip("Loop")->Length(), 3.0f, 1e-4f);

  // The cue ends after its length, the loop plays on and wraps by its own.
  AudioSource& once = Source("Cue", false);
  AudioSource& music = Source("Loop", true);
  once.Play();
  music.Play();
  RunFrames(12);
  EXPECT_TRUE(once.isPlaying());
  RunFrames(6);
  EXPECT_FALSE(once.isPlaying());
  RunFrames(180 - 18 + 30);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.5, 1e-3);
  EXPECT_EQ(*loop.makes, 0);
}

TEST_F(ClipRecipeTest, WithADeviceTheLoopsAreMadeAfterTheFirstFrameOrAtOnceWhenPlayedBefore) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "Node has no sound device";
#endif
  AudioSystem& audio = InstallAudio(*engine, AudioOutput::Device);
  ASSERT_EQ(audio.backend().Name(), "mixer");
  Counted cue = CountedTone("Cue", 0.25, false);
  Counted first = CountedTone("First", 1.0, true);
  Counted second = CountedTone("Second", 1.5, true);
  audio.RegisterClips({cue.recipe, first.recipe, second.recipe});
  // Short clips are made with the registration, loops not yet.
  EXPECT_EQ(*cue.makes, 1);
  EXPECT_EQ(*first.makes + *second.makes, 0);
  EXPECT_FALSE(audio.AllClipsMade());

  // Asked for before its turn, the second loop is made for the play.
  AudioSource& music = Source("Second", true);
  music.Play();
  EXPECT_EQ(*second.makes, 1);
  EXPECT_TRUE(music.isPlaying());

  // The loops are made on a thread of their own, which a busy machine may
  // keep waiting for many frames: give it real time, not a count of frames.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!audio.AllClipsMade() && std::chrono::steady_clock::now() < giveUp) {
    RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(audio.AllClipsMade());
  EXPECT_EQ(*first.makes, 1);
  EXPECT_EQ(*second.makes, 1);
  for (const char* name : {"Cue", "First", "Second"}) {
    EXPECT_TRUE(audio.FindClip(name)->samples.empty()) << name;
    EXPECT_EQ(audio.FindClip(name)->samples.capacity(), 0u) << name;
  }
  EXPECT_NEAR(audio.FindClip("First")->Length(), 1.0f, 1e-4f);
  AudioSource& other = Source("First", false);
  other.Play();
  EXPECT_TRUE(other.isPlaying());
  EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace qv::testing
