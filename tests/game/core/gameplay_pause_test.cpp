/*
 * Drives a level through pausing, resuming and recalibrating, and checks what stops, what is shown
 * and where the back key leads at each stage. Pausing sets the time scale to 0, so physics steps
 * stop, while panels and the countdown go on in real time. Resuming marks the run as playing at
 * once but unfreezes it only when the countdown ends. A calibration shows the same countdown while
 * physics goes on. Scripted input goes in through Do, and frames then have to be run before
 * delayed effects can be checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "gameplay_fixture.h"

namespace qv::testing {
namespace {

TEST_F(LevelRunTest, PauseFreezesTheGameShowsThePanelAndHandsTheBackKeyToResume) {
  StartRun();
  Do("tap Pause");
  const std::uint64_t stepsAtPause = engine->time().physicsStepCount;

  EXPECT_FALSE(gameplay().playGame);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(gameplay().resumeState, Gameplay::resumePause);
  EXPECT_FALSE(timer().enabled());
  EXPECT_TRUE(Shown("pause"));
  EXPECT_FALSE(Shown("gameplay"));
  // The back state names where the key leads next, not the current screen: gameplay while paused,
  // pause while the run is live or counting down.
  EXPECT_EQ(backState(), BackState::gameplay);
  EXPECT_FALSE(game().MultiTouch());
  const auto cues = Cues();
  EXPECT_TRUE(Contains(cues, "cue Click"));
  EXPECT_TRUE(Contains(cues, "music PauseMusic"));
  // The panel slides in on real time although the game stands still.
  RunSeconds(0.3);
  EXPECT_EQ(Object("pause").transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_NEAR(gameplay().blackout->color().a, 0.7f, 1e-4f);
  EXPECT_EQ(engine->time().physicsStepCount, stepsAtPause);
}

TEST_F(LevelRunTest, ResumeCountsDownForOnePointEightSecondsOfRealTimeWhileTheGameStaysFrozen) {
  StartRun();
  Do("tap Pause");
  RunSeconds(0.5);
  const std::uint64_t frozenSteps = engine->time().physicsStepCount;

  Do("tap pause/Resume");

  EXPECT_TRUE(gameplay().playGame);
  EXPECT_TRUE(Shown("calibrate"));
  EXPECT_EQ(gameplay()._calibrateTimerText->text, "3");
  EXPECT_EQ(backState(), BackState::pause);
  EXPECT_FALSE(timer().enabled());
  RunSeconds(0.65);
  EXPECT_EQ(gameplay()._calibrateTimerText->text, "2");
  RunSeconds(0.6);
  EXPECT_EQ(gameplay()._calibrateTimerText->text, "1");
  // 0.65 + 0.6 = 1.25 s have passed, so this stops at 1.75 s, just before the end at 1.8 s. The
  // next 0.1 s crosses it.
  RunSeconds(countdown - 1.25 - 0.05);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown("calibrate"));
  EXPECT_EQ(engine->time().physicsStepCount, frozenSteps);

  RunSeconds(0.1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(Shown("calibrate"));
  EXPECT_FALSE(Shown("pause"));
  EXPECT_TRUE(Shown("gameplay"));
  EXPECT_FALSE(gameplay().blackout->enabled());
  EXPECT_TRUE(timer().enabled());
  EXPECT_TRUE(gameplay().IsInvoking());
  EXPECT_TRUE(Contains(Cues(), "music ResumeMusic"));
}

struct ForcedCase {
  const char* name;
  const char* line;
};

// LevelRunTest is already a gtest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class ForcedPauseDuringCountdown : public LevelRunTest, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(ForcedPauseDuringCountdown, EndsTheCountdownAndPausesWithoutAClick) {
  StartRun();
  PauseRun();
  Do("tap pause/Resume");
  RunSeconds(0.7);
  // Throws away the cues so far, among them those of the taps above, so that the check for a click
  // sees only the forced pause.
  Cues();

  Do(GetParam().line);
  RunFrames(1);

  EXPECT_FALSE(gameplay().playGame);
  EXPECT_FALSE(Shown("calibrate"));
  EXPECT_TRUE(Shown("pause"));
  EXPECT_EQ(backState(), BackState::gameplay);
  EXPECT_FALSE(Contains(Cues(), "cue Click"));
  // The countdown is over for good: the game stays paused.
  RunSeconds(2);
  // The interruption came 0.7 s into the countdown. Two more seconds outlast the 1.1 s that were
  // left, so a countdown still pending would have restarted time by now.
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(timer().enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, ForcedPauseDuringCountdown,
                         ::testing::Values(ForcedCase{"FocusLoss", "focus off"}, ForcedCase{"BackKey", "back"}),
                         [](const ::testing::TestParamInfo<ForcedCase>& info) { return std::string(info.param.name); });

TEST_F(LevelRunTest, TheBackKeyPausesALiveRunAndResumesFromThePausePanel) {
  StartRun();
  Do("back");
  RunFrames(1);
  ASSERT_TRUE(Shown("pause"));
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(Contains(Cues(), "cue Click"));

  Do("back");
  RunFrames(1);
  EXPECT_TRUE(Shown("calibrate"));
  EXPECT_TRUE(gameplay().playGame);
  RunSeconds(countdown + 0.05);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelRunTest, FocusLossOutsideALiveRunChangesNothing) {
  Load(2);
  RunSeconds(startScreenReady);
  Do("focus off");
  RunFrames(1);
  EXPECT_FALSE(Shown("pause"));
  EXPECT_EQ(Time::timeScale(), 1);

  Do("tap TapToStart");
  // One unit below the drop height counts as a fall, which ends the run within the 0.3 s. The
  // second focus loss thus meets a run that is over, where the first met one not yet begun.
  HoldBallAt({0, dropHeight - 1, 0});
  RunSeconds(0.3);
  ASSERT_FALSE(gameplay().playGame);
  Do("focus off");
  RunFrames(1);
  EXPECT_FALSE(Shown("pause"));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelRunTest, CalibrateStopsTheTimerAndTheFallCheckForTheCountdownWithoutFreezingTheGame) {
  StartRun();
  Do("tap calibrateIcon");

  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(timer().enabled());
  EXPECT_FALSE(gameplay().IsInvoking());
  EXPECT_TRUE(Shown("calibrate"));
  EXPECT_FALSE(Shown("gameplay"));
  EXPECT_FALSE(gameplay()._controller->enabled());
  const std::uint64_t steps = engine->time().physicsStepCount;
  RunSeconds(countdown - 0.1);
  // The 1.7 s waited give about 85 steps at 50 a second, so a margin of 80 shows that physics ran
  // throughout.
  EXPECT_GT(engine->time().physicsStepCount, steps + 80);
  EXPECT_FALSE(timer().enabled());

  RunSeconds(0.15);
  EXPECT_TRUE(timer().enabled());
  EXPECT_TRUE(gameplay().IsInvoking());
  EXPECT_TRUE(gameplay()._accelerometer->enabled());
  EXPECT_TRUE(gameplay()._controller->enabled());
}

}  // namespace
}  // namespace qv::testing
