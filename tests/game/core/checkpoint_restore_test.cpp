/*
 * Drives a small course through a checkpoint's whole life: the ball touches the disk, falls off
 * the floor, a panel opens, and a tap on resume puts the ball back. The restore tests keep one
 * order, StartRun, Collect, FallOffTheCourse, a wait for the panel and then the tap, and change
 * the course between those steps to tell what was saved from what is reset. Results are read from
 * the gameplay object's checkpoint fields, the stored preferences and the scene's objects. Each
 * wait starts where the step before it ended, so a changed wait shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/control/back_position.h"
#include "game/mechanisms/barrel.h"
#include "game/mechanisms/laser_platform.h"
#include "gameplay_fixture.h"

namespace qv::testing {
namespace {

// A deck standing on the floor carries the checkpoint, as a moving platform
// would; two lasers and two barrels stand aside.
const char* course = R"(
  {"name": "deck", "position": [0, 0, 10], "components": {"BoxCollider": {"size": [2, 0.5, 2]}},
   "children": [{"name": "saveDisk", "prefab": "Checkpoint", "position": [0, 0.45, 0],
                 "components": {"Checkpoint": {"cameraRotate": 90}}}]},
  {"name": "laserEarly", "prefab": "LaserPlatform", "position": [-6, 0, 20]},
  {"name": "laserLate", "prefab": "LaserPlatform", "position": [6, 0, 20]},
  {"name": "kegEarly", "prefab": "Barrel", "position": [-6, 0.25, -20]},
  {"name": "kegLate", "prefab": "Barrel", "position": [6, 0.25, -20]},
  {"name": "crate", "position": [0, 0.5, -10], "components": {"BackPosition": {}}})";

// The disk's world place: the deck's (0, 0, 10) plus the disk's local (0, 0.45, 0). Moving either
// in the course text means moving this too.
constexpr Vec3 checkpointWorld{0, 0.45f, 10};

class CheckpointTest : public LevelRunTest {
 protected:
  LaserPlatform& Laser(const std::string& name) { return *Object(name).GetComponent<LaserPlatform>(); }
  MeshRenderer& KegMesh(const std::string& name) {
    return *Object(name).GetComponent<MeshRenderer>();
  }
  // Compares addresses, so it finds this very laser and not merely an equal one.
  static bool Listed(const std::vector<Handle<LaserPlatform>>& list, const LaserPlatform& laser) {
    for (const auto& entry : list) {
      if (entry.Get() == &laser) return true;
    }
    return false;
  }

  // The short run gives physics the frames to report the touch. A failed ASSERT leaves only this
  // helper, and the calling test carries on.
  void Collect() {
    HoldBallAt(checkpointWorld);
    RunSeconds(0.1);
    ASSERT_TRUE(gameplay().checkpointCollect);
  }

  // Off the edge of the floor, falling for real.
  void FallOffTheCourse() {
    // A kinematic body ignores gravity and velocity, so this has to come before the velocity is
    // set. The loop below returns on the first frame with playGame off, which makes the end of the
    // run the zero point for the callers' waits.
    body().SetKinematic(false);
    ball()->transform().SetPosition({20, 0.5f, 0});
    body().SetVelocity({4, 0, 0});
    while (gameplay().playGame) RunFrames(1);
  }
};

TEST_F(CheckpointTest, TouchingTheCheckpointSavesItsLocalPlaceOnItsParentAndShowsTheBadge) {
  StartRun(2, course);
  Collect();
  // The place is relative to the deck: (0, 0.45, 0), not the world's (0, 0.45, 10). That is what
  // lets a restore follow a parent that has moved.
  EXPECT_EQ(gameplay().checkpointPos, Vec3(0, 0.45f, 0));
  EXPECT_EQ(gameplay().checkpointRotate, 90);
  EXPECT_EQ(gameplay().checkpointParent.Get(), &Object("deck").transform());
  EXPECT_TRUE(Shown("checkpointIcon"));
  EXPECT_EQ(pref::checkpointCollected.Get(), 1);
  EXPECT_TRUE(Contains(Cues(), "cue CheckpointCollect"));
  RunSeconds(0.3);
  EXPECT_EQ(engine->Find("saveDisk"), nullptr);
}

TEST_F(CheckpointTest, AFallAfterACheckpointOpensTheCheckpointPanelAndTheBackKeyDoesNothing) {
  StartRun(2, course);
  Collect();
  FallOffTheCourse();
  // Together with the next wait this brackets the panel's opening between 1.45 and 1.55 seconds
  // after the run ended.
  RunSeconds(1.45);
  EXPECT_FALSE(Shown("checkpoint"));
  RunSeconds(0.1);
  EXPECT_TRUE(Shown("checkpoint"));
  EXPECT_TRUE(Shown("menuButtons"));
  EXPECT_EQ(gameplay().resumeState, Gameplay::resumeCheckpoint);
  EXPECT_EQ(backState(), BackState::none);

  // Both would be ways into the pause panel; with the checkpoint panel open neither may pause,
  // stop time, restart the level or shift the buttons.
  Do("back");
  Do("focus off");
  RunSeconds(1);
  EXPECT_FALSE(Shown("pause"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(game().restartLevel);
  EXPECT_EQ(Object("menuButtons").transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(CheckpointTest, OnlyMechanismsUsedAfterTheLatestCheckpointAreResetWhenTheBallIsPutBack) {
  StartRun(2, course);
  // The early pair is used before the checkpoint, the late pair after it. Taking the checkpoint
  // drops the used laser from laserPlatformArray, so a later restore leaves it as it is.
  Laser("laserEarly").touchedLaser = true;
  KegMesh("kegEarly").SetEnabled(false);
  Collect();
  EXPECT_FALSE(Listed(gameplay().laserPlatformArray, Laser("laserEarly")));
  EXPECT_TRUE(Listed(gameplay().laserPlatformArray, Laser("laserLate")));

  Laser("laserLate").touchedLaser = true;
  KegMesh("kegLate").SetEnabled(false);
  FallOffTheCourse();
  RunSeconds(2.1);
  Do("tap resume");
  // Long enough to pass the moment under the flash when the ball is put back; checked sooner, the
  // late pair would still look used.
  RunSeconds(0.55);

  EXPECT_TRUE(Laser("laserEarly").touchedLaser);
  EXPECT_FALSE(Laser("laserLate").touchedLaser);
  EXPECT_FALSE(KegMesh("kegEarly").enabled());
  EXPECT_TRUE(KegMesh("kegLate").enabled());
}

TEST_F(CheckpointTest, CourseObjectsReturnToWhereTheyWereWhenTheCheckpointWasTaken) {
  StartRun(2, course);
  // Moved once before the checkpoint and once after, so the expected (1, 0.5, -10) differs both
  // from the course's own (0, 0.5, -10) and from the last place.
  Object("crate").transform().SetPosition({1, 0.5f, -10});
  Collect();
  Object("crate").transform().SetPosition({7, 0.5f, -3});
  FallOffTheCourse();
  RunSeconds(2.1);
  Do("tap resume");
  RunSeconds(0.55);
  EXPECT_EQ(Object("crate").transform().localPosition(), Vec3(1, 0.5f, -10));
}

TEST_F(CheckpointTest, TheBallComesBackAtRestOnTheCheckpointsPlaceOnItsParentWhereverTheParentWent) {
  StartRun(2, course);
  Collect();
  // The deck travels on, as a platform would.
  Object("deck").transform().SetPosition({5, 0, 10});
  FallOffTheCourse();
  RunSeconds(2.1);
  Do("tap resume");
  EXPECT_EQ(pref::checkpointActivated.Get(), 1);
  RunSeconds(0.45);
  // Close to half a second after the tap the flash is nearly opaque; the ball's move is checked
  // just after that.
  EXPECT_NEAR(gameplay().fader->color().a, 1, 0.05f);
  RunSeconds(0.1);

  EXPECT_EQ(ball()->transform().parent(), &Object("deck").transform());
  const Vec3 at = ball()->transform().position();
  // The deck's new x of 5 plus the saved local 0. A saved world place would have given 0, over
  // empty floor.
  EXPECT_NEAR(at.x, 5, 1e-3f);
  EXPECT_NEAR(at.z, 10, 1e-3f);
  // Only the settling drop onto the deck, nothing of the fall.
  EXPECT_LT(glm::length(body().velocity), 1);
  EXPECT_FALSE(body().isKinematic);
  EXPECT_EQ(gameplay()._cameraControl->x, 90);
  EXPECT_FALSE(gameplay()._lookAt->enabled());
  EXPECT_FALSE(Shown("checkpoint"));
  EXPECT_EQ(Time::timeScale(), 1);

  // The flash clears, then the countdown hands the ball back.
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("calibrate"));
  EXPECT_FALSE(gameplay().fader->enabled());
  EXPECT_TRUE(gameplay().playGame);
  RunSeconds(countdown + 0.05);
  EXPECT_TRUE(Shown("gameplay"));
  EXPECT_TRUE(gameplay()._controller->enabled());
  // The tolerance is wider than before because the ball has been live since the countdown ended
  // and may roll a little.
  EXPECT_NEAR(ball()->transform().position().x, 5, 0.2f);
  EXPECT_GT(ball()->transform().position().y, 0.2f);
}

TEST_F(CheckpointTest, OfTwoCheckpointsTheLaterOneWins) {
  // The course text has no closing comma, so the added object brings its own in front.
  StartRun(2, std::string(course) + R"(,
    {"name": "secondDisk", "prefab": "Checkpoint", "position": [3, 0.45, -5],
     "components": {"Checkpoint": {"cameraRotate": 180}}})");
  Collect();
  HoldBallAt({3, 0.45f, -5});
  RunSeconds(0.1);
  // The second disk has no parent in the course, so its saved place equals its world place.
  EXPECT_EQ(gameplay().checkpointPos, Vec3(3, 0.45f, -5));
  EXPECT_EQ(gameplay().checkpointRotate, 180);
  EXPECT_EQ(pref::checkpointCollected.Get(), 2);
}

}  // namespace
}  // namespace qv::testing
