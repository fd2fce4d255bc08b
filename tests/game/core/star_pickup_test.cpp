/*
 * Checks that stars are counted once each, only for the ball, and that the count outlives a
 * restore from a checkpoint. Each test adds its stars to a level, moves a body into one and runs
 * physics so that the trigger can fire. The counter text, the saved preference and the star object
 * are then compared with the expected count.
 */
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "engine/render/halo.h"
#include "gameplay_fixture.h"

namespace qv::testing {
namespace {

const char* stars = R"(
  {"name": "star_1", "prefab": "Star", "position": [0, 0.35, 5]},
  {"name": "star_2", "prefab": "Star", "position": [2, 0.35, 5]},
  {"name": "star_3", "prefab": "Star", "position": [4, 0.35, 5]})";

TEST_F(LevelRunTest, TheCounterStartsAtNoneOfTheLevelsStars) {
  StartRun(2, stars);
  EXPECT_EQ(gameplay().starsTotal, 3);
  EXPECT_EQ(gameplay().starsCount->text, "0/3");
}

TEST_F(LevelRunTest, TheBallPicksUpAStarOnceAndTheCounterShowsIt) {
  StartRun(2, stars);
  HoldBallAt({2, 0.35f, 5});
  RunSeconds(0.05);

  EXPECT_EQ(gameplay().StarsCollect(), 1);
  EXPECT_EQ(gameplay().starsCount->text, "1/3");
  EXPECT_EQ(pref::starsCollected.Get(), 1);
  EXPECT_TRUE(Contains(Cues(), "cue StarCollect"));
  EXPECT_FALSE(Object("star_2").GetComponent<Halo>()->enabled());
  // Staying inside does not count it again, and it is gone 0.2 s later.
  RunSeconds(0.25);
  EXPECT_EQ(gameplay().StarsCollect(), 1);
  EXPECT_EQ(engine->Find("star_2"), nullptr);
}

TEST_F(LevelRunTest, AStarTouchedByAnythingButTheBallStays) {
  // The added text opens with a comma because it continues the object list in stars.
  StartRun(2, std::string(stars) + R"(,
    {"name": "pusher", "position": [0, 3, -5],
     "components": {"Rigidbody": {"isKinematic": true}, "SphereCollider": {"radius": 0.2}}})");
  // The pusher starts away from the stars and is moved onto star_3 only now, so the contact
  // happens in a running level.
  Object("pusher").transform().SetPosition({4, 0.35f, 5});
  RunSeconds(0.1);
  EXPECT_EQ(gameplay().StarsCollect(), 0);
  EXPECT_NE(engine->Find("star_3"), nullptr);
}

TEST_F(LevelRunTest, StarsCollectedBeforeACheckpointRestoreStayCollected) {
  StartRun(2, std::string(stars) + R"(,
    {"name": "saveDisk", "prefab": "Checkpoint", "position": [-4, 0.45, 0]})");
  HoldBallAt({0, 0.35f, 5});
  RunSeconds(0.1);
  HoldBallAt({-4, 0.45f, 0});
  RunSeconds(0.1);
  // The ball must be released from its hold, or it would hang at the new place and never fall to
  // end the run.
  body().SetKinematic(false);
  ball()->transform().SetPosition({20, 0.5f, 0});
  while (gameplay().playGame) RunFrames(1);
  RunSeconds(2.1);
  Do("tap resume");
  RunSeconds(1.1 + countdown);
  EXPECT_EQ(gameplay().starsCount->text, "1/3");
}

}  // namespace
}  // namespace qv::testing
