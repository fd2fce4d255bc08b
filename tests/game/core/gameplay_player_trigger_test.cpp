/*
 * Checks what the ball sets off when it touches trigger volumes, how its rolling sound follows its
 * speed, and how the button timer panel slides in and out. The volume formula is tested on its own
 * and then again through the audio source of a moving ball. Trigger tests place the ball inside a
 * volume and run a few physics steps, since contacts are noticed only when physics runs.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/core/player_trigger.h"
#include "gameplay_fixture.h"

namespace qv::testing {
namespace {

struct VolumeCase {
  float speed;
  float volume;
};

class RollingVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(RollingVolume, FollowsTheSpeedBetweenSilenceAndFull) {
  EXPECT_NEAR(PlayerTrigger::RollingVolume(GetParam().speed), GetParam().volume, 1e-5f);
}

// The volume is speed / 4.25 - 0.5, held between 0 and 1. It leaves silence at 2.125, reaches one
// half at 4.25 and is full from 6.375 on.
INSTANTIATE_TEST_SUITE_P(Cases, RollingVolume,
                         ::testing::Values(VolumeCase{0, 0}, VolumeCase{2.125f, 0}, VolumeCase{4.25f, 0.5f},
                                           VolumeCase{6.375f, 1}, VolumeCase{20, 1}));

// Two platforms side by side along z, each a trigger volume tagged
// "Platform" over a solid deck.
const char* platforms = R"(
  {"name": "liftA", "tag": "Platform", "position": [0, 0.3, 5],
   "components": {"BoxCollider": {"isTrigger": true, "size": [2, 0.6, 2]}}},
  {"name": "liftB", "tag": "Platform", "position": [0, 0.3, 7],
   "components": {"BoxCollider": {"isTrigger": true, "size": [2, 0.6, 2]}}},
  {"name": "beam", "tag": "Laser", "position": [5, 0.3, 0],
   "components": {"BoxCollider": {"isTrigger": true, "size": [1, 1, 1]}}})";

TEST_F(LevelRunTest, APlatformCarriesTheBallWhileItStaysOnAndLetsGoWhenItLeaves) {
  StartRun(2, platforms);
  HoldBallAt({0, 0.3f, 5});
  RunSeconds(0.1);
  EXPECT_EQ(ball()->transform().parent(), &Object("liftA").transform());

  // Straight from one platform onto the next.
  ball()->transform().SetPosition({0, 0.3f, 7});
  RunSeconds(0.1);
  EXPECT_EQ(ball()->transform().parent(), &Object("liftB").transform());

  ball()->transform().SetPosition({0, 0.3f, -5});
  RunSeconds(0.1);
  EXPECT_EQ(ball()->transform().parent(), nullptr);
}

TEST_F(LevelRunTest, ALaserBeamPlaysItsHitCue) {
  StartRun(2, platforms);
  HoldBallAt({5, 0.3f, 0});
  RunSeconds(0.1);
  EXPECT_TRUE(Contains(Cues(), "cue HitLaser"));
}

TEST_F(LevelRunTest, TheRollingSoundFollowsTheBallsSpeedOnTheCourse) {
  StartRun(2, platforms);
  HoldBallAt({0, 0.3f, 5});
  // HoldBallAt leaves the body kinematic; it has to be released before the velocity can carry it.
  body().SetKinematic(false);
  body().SetVelocity({0, 0, 5});
  RunFrames(3);
  // 5 m/s: 5 / 4.25 - 0.5 of full volume, drag aside.
  EXPECT_NEAR(ball()->GetComponent<AudioSource>()->volume, 0.676f, 0.03f);
}

TEST_F(LevelRunTest, TheButtonTimerPanelSlidesInAndHidesOnceItHasSlidOut) {
  StartRun();
  gameplay().ButtonTimerStart();
  gameplay().ButtonTimerUpdate("00:07");
  RunSeconds(0.55);
  EXPECT_TRUE(Shown("buttonTimer"));
  EXPECT_EQ(Object("buttonTimer").transform().localPosition(), Gameplay::buttonTimerShown);
  EXPECT_EQ(gameplay().buttonTimerText->text, "00:07");

  gameplay().ButtonTimerStop();
  RunSeconds(0.4);
  EXPECT_TRUE(Shown("buttonTimer"));
  // The panel must stay active until its slide ends, between 0.4 s and 0.55 s after the stop, or
  // it would vanish halfway.
  RunSeconds(0.15);
  EXPECT_FALSE(Shown("buttonTimer"));
  EXPECT_EQ(Object("buttonTimer").transform().localPosition(), Gameplay::buttonTimerHidden);
}

}  // namespace
}  // namespace qv::testing
