/*
 * Checks how loud a voice is and when a volume change takes hold, read from the silent backend's
 * voice list rather than from sound. The tests set the static listener volume and the fields of
 * sources, then compare the volume the backend holds, at once or after a frame run by hand. The
 * fade test reads the cue record instead, which Take() empties as it returns it.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "source_fixture.h"

namespace qv::testing {
namespace {

using ListenerVolume = AudioTest;

struct VolumeCase {
  float sourceVolume;
  float oneShotScale;
  float listener;
  bool mute;
  float heard;
};

TEST_F(ListenerVolume, WhatIsHeardIsSourceVolumeTimesOneShotScaleTimesListenerVolume) {
  // The source volume is limited to 1 before the product, and the product again after it: source
  // 1.5 with listener 0.5 gives 0.5, not 0.75, while scale 3 with listener 0.5 makes 1.5 and is
  // heard as 1.
  const VolumeCase cases[] = {
      {1, 1, 1, false, 1}, {0.8f, 1, 0.5f, false, 0.4f}, {0.5f, 0.5f, 1, false, 0.25f}, {1, 1, 0, false, 0},
      {1, 1, 1, true, 0},  {1, 3, 0.5f, false, 1},       {1.5f, 1, 0.5f, false, 0.5f},
  };
  for (const VolumeCase& c : cases) {
    AudioListener::SetVolume(c.listener);
    AudioSource& source = MakeSource("s", "", false);
    source.volume = c.sourceVolume;
    source.mute = c.mute;
    source.PlayOneShot("Long", c.oneShotScale);
    ASSERT_EQ(silent->Voices().size(), 1u);
    // Right from the start, not only from the next frame.
    EXPECT_FLOAT_EQ(silent->Voices()[0].volume, c.heard)
        << c.sourceVolume << " " << c.oneShotScale << " " << c.listener << " " << c.mute;
    // Gone at once, or its voice would be counted beside the next case's.
    engine->DestroyImmediate(source.gameObject());
  }
}

TEST_F(ListenerVolume, ChangesReachWhatIsPlayingByTheEndOfTheFrame) {
  AudioSource& music = MakeSource("music", "Long", true, true);
  AudioSource& cues = MakeSource("cues", "", false);
  cues.PlayOneShot("Long", 0.5f);
  AudioListener::SetVolume(0.5f);
  music.volume = 0.6f;
  RunFrames(1);
  auto voices = silent->Voices();
  ASSERT_EQ(voices.size(), 2u);
  // The music started first, so it is voice 0: 0.6 * 0.5 = 0.3. The one-shot keeps the scale it
  // was started with: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(voices[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
  music.mute = true;
  AudioListener::SetVolume(1);
  RunFrames(1);
  voices = silent->Voices();
  EXPECT_FLOAT_EQ(voices[0].volume, 0);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
}

TEST_F(ListenerVolume, TheListenerVolumeIsKeptWithinZeroAndOne) {
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.5f, 1}, {0, 0}};
  for (const auto& [set, read] : cases) {
    AudioListener::SetVolume(set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), read) << set;
    EXPECT_FLOAT_EQ(audio->listenerVolume(), read) << set;
  }
}

TEST_F(ListenerVolume, ASilentListenerStillLetsSourcesPlayAndKeepTime) {
  AudioListener::SetVolume(0);
  AudioSource& source = MakeSource("s", "Half", false, true);
  RunSeconds(0.25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-3);
  RunSeconds(0.3);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(ListenerVolume, AFadeIsRecordedOnceWhereTheVolumeComesToRest) {
  audio->cues().Take();
  AudioListener::SetVolume(0);
  RunFrames(3);
  for (int i = 1; i <= 30; ++i) {
    // Rises by 1/60 a frame, so no step holds still long enough to be recorded before 0.5.
    AudioListener::SetVolume(i / 30.0f * 0.5f);
    RunFrames(1);
  }
  RunFrames(5);
  EXPECT_EQ(audio->cues().Take(), (std::vector<std::string>{"volume 0", "volume 0.5"}));
  RunFrames(5);
  EXPECT_TRUE(audio->cues().Take().empty());
}

}  // namespace
}  // namespace qv::testing
