/*
 * Follows a source through enabling, disabling, pausing, stopping and destruction, and checks both
 * its own answers and the voices the silent backend still holds. Time moves only as the tests run
 * frames or seconds, so positions and endings can be checked against clip lengths. The reports of
 * refused plays are read from the log, which is emptied just before the calls under test. The
 * final test uses a bare engine to show that a source also works with no audio system installed.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "source_fixture.h"

namespace qv::testing {
namespace {

using SourceLifecycle = AudioTest;

struct EnableCase {
  bool playOnEnable;
  std::string clip;
  bool plays;
};

TEST_F(SourceLifecycle, EnablingPlaysTheClipOnlyWhenPlayOnEnableIsSetAndThereIsAClip) {
  const EnableCase cases[] = {{true, "Half", true}, {false, "Half", false}, {true, "", false}};
  for (const EnableCase& c : cases) {
    AudioSource& source = MakeSource("s", c.clip, false, c.playOnEnable);
    EXPECT_EQ(source.isPlaying(), c.plays) << c.playOnEnable << " " << c.clip;
    EXPECT_EQ(silent->Voices().size(), c.plays ? 1u : 0u);
    // Removes the source and its voice now, since the next case counts voices from zero.
    engine->DestroyImmediate(source.gameObject());
  }
}

TEST_F(SourceLifecycle, DisablingTheSourceOrItsObjectStopsItAndEnablingPlaysFromTheStart) {
  // Both ways of disabling must act alike: the component alone, then its whole object.
  for (bool wholeObject : {false, true}) {
    AudioSource& source = MakeSource("s", "Long", false, true);
    RunSeconds(0.5);
    EXPECT_NEAR(source.time(), 0.5, 1e-3);
    if (wholeObject) {
      source.gameObject().SetActive(false);
    } else {
      source.SetEnabled(false);
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(silent->Voices().empty());
    RunSeconds(0.5);
    if (wholeObject) {
      source.gameObject().SetActive(true);
    } else {
      source.SetEnabled(true);
    }
    EXPECT_TRUE(source.isPlaying());
    // Exactly zero, as no frame has run since the restart; neither the 0.5 s played before nor the
    // 0.5 s spent disabled counts.
    EXPECT_EQ(source.time(), 0.0);
    engine->DestroyImmediate(source.gameObject());
  }
}

TEST_F(SourceLifecycle, DestroyingASourceStopsItsClipAndItsOneShots) {
  AudioSource& source = MakeSource("s", "Long", true, true);
  source.PlayOneShot("Half");
  ASSERT_EQ(silent->Voices().size(), 2u);
  engine->Destroy(source.gameObject());
  // Destroy is carried out by the frame, unlike DestroyImmediate, so the voices are checked after
  // one has run.
  RunFrames(1);
  EXPECT_TRUE(silent->Voices().empty());
  AudioSource& other = MakeSource("t", "Long", false, true);
  // Destroys just the component this time, and its object stays.
  engine->Destroy(other);
  RunFrames(1);
  EXPECT_TRUE(silent->Voices().empty());
}

struct EndingCase {
  bool loop;
  float timeScale;
  bool playingAfterLength;
};

TEST_F(SourceLifecycle, ANonLoopingClipEndsAfterItsLengthInRealTimeAndALoopGoesOn) {
  // Sound runs on real time: a paused game (time scale 0) does not hold it.
  const EndingCase cases[] = {{false, 1, false}, {false, 0, false}, {true, 1, true}, {true, 0, true}};
  for (const EndingCase& c : cases) {
    engine->time().timeScale = c.timeScale;
    AudioSource& source = MakeSource("s", "Half", c.loop, true);
    // The two waits fall on either side of the clip's 0.5 s: at 0.45 s it still plays, at 0.55 s
    // it has ended or, when looping, wrapped round to 0.05.
    RunSeconds(0.45);
    EXPECT_TRUE(source.isPlaying()) << c.loop << " " << c.timeScale;
    RunSeconds(0.1);
    EXPECT_EQ(source.isPlaying(), c.playingAfterLength) << c.loop << " " << c.timeScale;
    if (c.loop) {
      EXPECT_NEAR(source.time(), 0.05, 1e-3);
    }
    engine->DestroyImmediate(source.gameObject());
  }
}

TEST_F(SourceLifecycle, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
  AudioSource& source = MakeSource("s", "Half", false, true);
  RunSeconds(0.2);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Longer than the whole clip, so a pause that let time run on would have ended it.
  RunSeconds(1.0);
  // A paused source reports that it is not playing, but its voice stays in the backend and keeps
  // the position to go on from.
  ASSERT_EQ(silent->Voices().size(), 1u);
  EXPECT_TRUE(silent->Voices()[0].paused);
  EXPECT_NEAR(source.time(), 0.2, 1e-3);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  // 0.2 s before the pause and 0.25 s after make 0.45, still inside the clip; another 0.1 passes
  // its 0.5 s end.
  RunSeconds(0.25);
  EXPECT_TRUE(source.isPlaying());
  RunSeconds(0.1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceLifecycle, UnPauseOfAStoppedSourcePlaysNothing) {
  AudioSource& source = MakeSource("s", "Half", false, true);
  source.Pause();
  // Stop gives up the paused voice, so UnPause has nothing to go on with.
  source.Stop();
  source.UnPause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(silent->Voices().empty());
}

TEST_F(SourceLifecycle, PlayRestartsTheClipWhileOneShotsCarryOn) {
  AudioSource& source = MakeSource("s", "Long", false, true);
  source.PlayOneShot("Half");
  RunSeconds(0.3);
  source.Play();
  EXPECT_EQ(source.time(), 0.0);
  const auto voices = silent->Voices();
  ASSERT_EQ(voices.size(), 2u);
  // Play drops the old voice of the clip and adds a new one at the end, so the one-shot, started
  // second, is now first and still at 0.3 s.
  EXPECT_EQ(voices[0].clip, "Half");
  EXPECT_NEAR(voices[0].position, 0.3, 1e-3);
  EXPECT_EQ(voices[1].clip, "Long");
}

TEST_F(SourceLifecycle, OneShotsOverlapEachForItsOwnLengthAndStopCutsThemAll) {
  AudioSource& cues = MakeSource("cues", "", false);
  cues.PlayOneShot("Quarter");
  cues.PlayOneShot("Half");
  cues.PlayOneShot("Half", 0.5f);
  EXPECT_TRUE(cues.isPlaying());
  EXPECT_EQ(silent->Voices().size(), 3u);
  RunSeconds(0.3);
  // The quarter-second clip has ended at 0.25 s; the two halves run on as separate voices although
  // they share a clip.
  EXPECT_EQ(silent->Voices().size(), 2u);
  // One-shots alone make a source count as playing, even with no clip of its own.
  EXPECT_TRUE(cues.isPlaying());
  cues.Stop();
  EXPECT_FALSE(cues.isPlaying());
  EXPECT_TRUE(silent->Voices().empty());
}

TEST_F(SourceLifecycle, ASourceThatIsNotActiveAndEnabledDoesNotPlayAndSaysSo) {
  AudioSource& source = MakeSource("Radio", "Half", false);
  source.SetEnabled(false);
  Log::TakeRecent();
  source.Play();
  source.PlayOneShot("Quarter");
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(silent->Voices().empty());
  const auto log = Log::TakeRecent();
  // One line for each refused call, Play and PlayOneShot; the first names the object so that the
  // source can be found.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("\"Radio\""), std::string::npos) << log[0];
}

TEST_F(SourceLifecycle, AClipThatIsNotRegisteredIsReportedByNameAndPlaysNothing) {
  AudioSource& source = MakeSource("Radio", "Missing", false);
  Log::TakeRecent();
  source.Play();
  source.PlayOneShot("AlsoMissing");
  EXPECT_FALSE(source.isPlaying());
  const auto log = Log::TakeRecent();
  ASSERT_EQ(log.size(), 2u);
  // The log keeps the order of the calls: the source's own clip first, then the one-shot's.
  EXPECT_NE(log[0].find("\"Missing\""), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("\"AlsoMissing\""), std::string::npos) << log[1];
}

TEST(SourceWithoutAudio, ASourceOnAnEngineWithoutAudioIsSilent) {
  // No InstallAudio here, so the calls below must return without a system to play through.
  Engine engine;
  auto* source = engine.CreateObject("s").AddComponent<AudioSource>();
  source->clip = "Half";
  source->Play();
  source->PlayOneShot("Half");
  source->Pause();
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
}

}  // namespace
}  // namespace qv::testing
