/*
 * Checks the two ways a run is lost: the ball dropping below the course, which a repeating check
 * has to notice, and a crash into a fan, which is reported through GameOver. Each test brings a
 * level to a chosen state, then places the ball or reports the crash, lets frames pass and reads
 * the run flag and the stored counters. The two losses leave different things behind: a fall stops
 * the timer and the repeating check and takes the back key away, while a crash leaves all three
 * working.
 */
#include <gtest/gtest.h>

#include "gameplay_fixture.h"

namespace qv::testing {
namespace {

// The comparison is strict: at exactly -5 the run goes on, and one second gives the check several
// chances to get this wrong.
TEST_F(LevelRunTest, ABallExactlyAtTheDropHeightHasNotFallen) {
  StartRun();
  HoldBallAt({0, dropHeight, 0});
  RunSeconds(1);
  EXPECT_TRUE(gameplay().playGame);
  EXPECT_EQ(pref::falls.Get(), 0);
}

TEST_F(LevelRunTest, AFallBelowTheDropHeightIsNoticedAtTheNextCheckAtMostAQuarterSecondLater) {
  StartRun();
  HoldBallAt({0, dropHeight - 0.01f, 0});
  const double before = engine->time().time;
  while (gameplay().playGame && engine->time().time - before < 1) RunFrames(1);
  const double noticed = engine->time().time - before;

  // A fall just after a check waits a full period for the next one. The bound is 0.25 s plus one
  // and a half frames, 0.275 s in all.
  EXPECT_LE(noticed, Gameplay::dropCheckPeriod + 1.5 / 60);
  EXPECT_FALSE(gameplay().playGame);
  EXPECT_FALSE(gameplay().IsInvoking());
  EXPECT_FALSE(timer().enabled());
  EXPECT_FALSE(Shown("gameplay"));
  EXPECT_FALSE(gameplay()._controller->enabled());
  EXPECT_FALSE(gameplay()._cameraControl->enabled());
  // The camera stops following but keeps looking.
  EXPECT_TRUE(gameplay()._lookAt->enabled());
  EXPECT_EQ(backState(), BackState::none);
  EXPECT_EQ(pref::falls.Get(), 1);
}

// Two paused seconds would hold eight checks. None of them counts a fall, yet the check stays
// scheduled, so a pause holds it back without cancelling it.
TEST_F(LevelRunTest, TheFallCheckRunsEveryQuarterSecondOfScaledTimeAndNotWhilePaused) {
  StartRun();
  Do("tap Pause");
  HoldBallAt({0, dropHeight - 1, 0});
  RunSeconds(2);
  EXPECT_EQ(pref::falls.Get(), 0);
  EXPECT_TRUE(gameplay().IsInvoking());
}

TEST_F(LevelRunTest, AFallWithoutACheckpointRestartsTheLevelBehindTheWhiteFadeWithoutAClick) {
  StartRun();
  // The serial grows with each scene load, which tells a real reload from a restart that has
  // merely been requested.
  const int serial = engine->sceneSerial();
  HoldBallAt({0, dropHeight - 1, 0});
  while (gameplay().playGame) RunFrames(1);
  Cues();

  // With the next step this brackets the delay: no restart at 1.45 s, one by 1.55 s. The flag
  // comes first and the scene changes only after the fade.
  RunSeconds(1.45);
  EXPECT_FALSE(game().restartLevel);
  RunSeconds(0.1);
  EXPECT_TRUE(game().restartLevel);
  EXPECT_EQ(engine->sceneSerial(), serial);
  // The white fade of the restart takes half a second.
  RunSeconds(0.55);
  EXPECT_GT(engine->sceneSerial(), serial);
  EXPECT_FALSE(Contains(Cues(), "cue Click"));

  // The reload opens with the short entry: no control choice, the start
  // screen after 1.5 s.
  EXPECT_FALSE(Shown("controlScreen"));
  RunSeconds(1.6);
  EXPECT_TRUE(Shown("startScreen"));
  EXPECT_FALSE(gameplay().checkpointCollect);
}

// Plain function pointers take the lambdas of the table because these capture nothing. Each casts
// the fixture back to the class whose public steps it calls.
struct CrashCase {
  const char* name;
  void (*setUp)(LevelRunTest&);
  bool crashes;
};

class CrashOnlyWhileLive : public LevelRunTest, public ::testing::WithParamInterface<CrashCase> {
 public:
  void Live() { StartRun(); }
  void BeforeTheTap() {
    Load(2);
    RunSeconds(startScreenReady);
  }
  void Paused() {
    StartRun();
    PauseRun();
  }
  void CountingDownAfterAPause() {
    Paused();
    Do("tap pause/Resume");
  }
  void Calibrating() {
    StartRun();
    Do("tap calibrateIcon");
  }
};

// An open pause and the time before the first tap protect the run, but the countdown after a pause
// and the calibration don't: a crash there counts.
TEST_P(CrashOnlyWhileLive, AFanCrashCountsOnlyWhenTheRunIsLive) {
  GetParam().setUp(*this);
  gameplay().GameOver();
  RunFrames(1);
  EXPECT_EQ(pref::crashes.Get(), GetParam().crashes ? 1 : 0);
  // Where the crash was ignored there is no aftermath to check.
  if (!GetParam().crashes) return;
  // A crash leaves the fall check running, the timer counting and the back
  // key pausing.
  EXPECT_FALSE(gameplay().playGame);
  EXPECT_TRUE(gameplay()._lookAt->enabled());
  EXPECT_EQ(backState(), BackState::pause);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrashOnlyWhileLive,
    ::testing::Values(
        CrashCase{"Live", [](LevelRunTest& t) { static_cast<CrashOnlyWhileLive&>(t).Live(); }, true},
        CrashCase{"BeforeTheTap", [](LevelRunTest& t) { static_cast<CrashOnlyWhileLive&>(t).BeforeTheTap(); }, false},
        CrashCase{"Paused", [](LevelRunTest& t) { static_cast<CrashOnlyWhileLive&>(t).Paused(); }, false},
        CrashCase{"CountingDownAfterAPause",
                  [](LevelRunTest& t) { static_cast<CrashOnlyWhileLive&>(t).CountingDownAfterAPause(); }, true},
        CrashCase{"Calibrating", [](LevelRunTest& t) { static_cast<CrashOnlyWhileLive&>(t).Calibrating(); }, true}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

TEST_F(LevelRunTest, TheBallTouchingAFanCrashesThroughItsTrigger) {
  StartRun(2, R"({"name": "fan", "tag": "Fan", "position": [0, 0.5, 6],
                 "components": {"BoxCollider": {"isTrigger": true, "size": [2, 2, 1]}}})");
  // The ball is stopped and then held inside the fan's trigger box, so the crash has to come
  // through the physics contact instead of a direct GameOver call.
  body().SetVelocity({0, 0, 0});
  HoldBallAt({0, 0.5f, 6});
  RunSeconds(0.1);
  EXPECT_EQ(pref::crashes.Get(), 1);
  EXPECT_FALSE(gameplay().playGame);
  EXPECT_TRUE(timer().enabled());
  EXPECT_TRUE(gameplay().IsInvoking());
}

}  // namespace
}  // namespace qv::testing
