// Activation platforms through the real prefabs: an activation ball rolled
// in is held, turns the platform and itself green, hums and switches off the
// laser barrier; rolled out, all of that is undone at once. The level-30
// trigger slides an activation ball into line with itself.

#include "game/mechanisms/activation_platform.h"

#include "button_course_fixture.h"
#include "engine/render/mesh_renderer.h"

namespace qv::testing {
namespace {

// The override ties the pad to its barrier by the path "barrier/laser", the same object LaserOn
// reads. Both activation balls start 3 units to either side of the pad, so nothing is held until a
// test places one.
constexpr const char* padCourse = R"(
  {"name": "pad", "prefab": "ActivationPlatform", "position": [0, 0, 0],
   "overrides": {"receiver": {"components": {"ActivationPlatform": {"laser": "barrier/laser"}}}}},
  {"name": "barrier", "prefab": "LaserBarrier", "position": [0, 0, 3]},
  {"name": "orb", "prefab": "ActivationBall", "position": [3, 0.15, 0]},
  {"name": "orb2", "prefab": "ActivationBall", "position": [-3, 0.15, 0]})";

class ActivationPlatformTest : public CourseTest {
 protected:
  // The player's ball is parked out of the way, and the closing Cues call throws away whatever
  // sounded during loading, so later counts begin at zero.
  void SetUp() override {
    ASSERT_TRUE(Load(padCourse)) << lastError();
    ParkBall();
    RunFrames(1);
    Cues();
  }
  ActivationPlatform& Pad() { return Get<ActivationPlatform>("pad/receiver"); }
  MeshRenderer& PadRenderer() { return Get<MeshRenderer>("pad"); }
  MeshRenderer& OrbRenderer(const std::string& orb = "orb") { return Get<MeshRenderer>(orb); }
  Rigidbody& Orb(const std::string& orb = "orb") { return Get<Rigidbody>(orb); }
  bool LaserOn() { return Object("barrier/laser").activeSelf(); }
  bool Humming() { return Get<AudioSource>("pad/receiver").enabled(); }

  // Puts an activation ball at rest at `at`; it moves there next step.
  void Place(const Vec3& at, const std::string& orb = "orb") {
    Object(orb).transform().SetPosition(at);
    // Without clearing the velocity, a ball that was still moving would carry on from its new
    // place and might leave it before the platform reacts.
    Orb(orb).velocity = {0, 0, 0};
  }
  void RollIn(const std::string& orb = "orb") {
    // Lets the ball go 0.2 above the pad's origin and waits up to half a second for the platform
    // to take it.
    Place({0, 0.2f, 0}, orb);
    ASSERT_TRUE(RunUntil([&] { return Pad().activate; }, 0.5));
  }
};

TEST_F(ActivationPlatformTest, AnEmptyPlatformLeavesTheLaserOnAndIsQuiet) {
  // A full second gives a platform that switched by itself time to show it. Material slot 1 is the
  // glow, and red means idle.
  RunSeconds(1);
  EXPECT_FALSE(Pad().activate);
  EXPECT_TRUE(LaserOn());
  EXPECT_FALSE(Object("pad/particle").activeSelf());
  EXPECT_FALSE(Humming());
  EXPECT_EQ(PadRenderer().MaterialName(1), "glowRed");
}

TEST_F(ActivationPlatformTest, ABallRolledInIsHeldGlowsGreenHumsAndSwitchesTheLaserOff) {
  RollIn();
  // Being held shows in two ways: the ball becomes a child of the receiver, and the platform keeps
  // a reference to it.
  EXPECT_EQ(Object("orb").transform().parent(), &Object("pad/receiver").transform());
  EXPECT_EQ(Pad().activationBall.Get(), &Object("orb"));
  EXPECT_FALSE(LaserOn());
  EXPECT_TRUE(Object("pad/particle").activeSelf());
  EXPECT_EQ(PadRenderer().MaterialName(0), "activationBody");
  EXPECT_EQ(PadRenderer().MaterialName(1), "glowGreen");
  EXPECT_EQ(OrbRenderer().MaterialName(0), "glowGreen");
  // The ball's glow is in slot 0 and the pad's in slot 1; the other slot of each has to keep its
  // material.
  EXPECT_EQ(OrbRenderer().MaterialName(1), "ballShine");
  EXPECT_TRUE(Humming());
  EXPECT_TRUE(Sounding("activationPlatformHum"));
  EXPECT_EQ(Count(Cues(), "cue ActivationBallOn"), 1);
  // The held drag is checked after 1.1 s and not at the moment of activation, which leaves it time
  // to settle.
  RunSeconds(1.1);
  EXPECT_NEAR(Orb().drag, ActivationPlatform::heldDrag, 1e-3f);
}

TEST_F(ActivationPlatformTest, TheHeldBallIsPulledTowardsTheHoldingPointAndSpun) {
  // With gravity off, falling cannot pass for the pull, and the start 0.12 to the side leaves a
  // distance to close.
  Orb().useGravity = false;
  Place({0.12f, 0.3f, 0});
  ASSERT_TRUE(RunUntil([&] { return Pad().activate; }, 0.5));
  const Vec3 hold = Object("pad/heightBall").transform().position();
  const float startDistance = glm::length(Object("orb").transform().position() - hold);
  // Taken after activation, when the ball already hangs under the receiver, so both local
  // rotations are measured against the same parent.
  const Quat startTurn = Object("orb").transform().localRotation();
  RunSeconds(2);
  // The gap must at least halve: a ball starting 0.2 from the holding point has to end nearer than
  // 0.1.
  EXPECT_LT(glm::length(Object("orb").transform().position() - hold), startDistance * 0.5f);
  EXPECT_GT(AngleBetween(Object("orb").transform().localRotation(), startTurn), 10.0f);
}

TEST_F(ActivationPlatformTest, ABallRolledOutTurnsTheLaserBackOnAtOnceAndRollingItBackRestartsTheHold) {
  RollIn();
  // Holding for 1.2 s first gives the drag time to rise, so the check for the free drag below
  // proves a real reset.
  RunSeconds(1.2);
  // Discards the cue of rolling in, leaving only what the release plays.
  Cues();
  Place({3, 0.15f, -2});
  ASSERT_TRUE(RunUntil([&] { return !Pad().activate; }, 0.5));
  EXPECT_TRUE(LaserOn());
  EXPECT_EQ(Object("orb").transform().parent(), nullptr);
  EXPECT_EQ(PadRenderer().MaterialName(1), "glowRed");
  EXPECT_EQ(OrbRenderer().MaterialName(0), "glowRed");
  EXPECT_EQ(OrbRenderer().MaterialName(1), "ballShine");
  EXPECT_FLOAT_EQ(Orb().drag, ActivationPlatform::freeDrag);
  EXPECT_FALSE(Object("pad/particle").activeSelf());
  EXPECT_FALSE(Humming());
  EXPECT_EQ(Count(Cues(), "cue ActivationBallOff"), 1);
  // No pull any more: a floating ball outside stays where it was put.
  Orb().useGravity = false;
  // Measured after the release with the velocity already zeroed by Place, so any drift over the
  // next second would come from a pull that is still working.
  const Vec3 outside = Object("orb").transform().position();
  RunSeconds(1);
  EXPECT_LT(glm::length(Object("orb").transform().position() - outside), 1e-3f);

  // Gravity is still off from the step above, so the ball hangs where it is placed and must be
  // taken there a second time.
  RollIn();
  EXPECT_FALSE(LaserOn());
  EXPECT_EQ(PadRenderer().MaterialName(1), "glowGreen");
}

TEST_F(ActivationPlatformTest, TheBallOfThePlayerChangesNothing) {
  // The ball was parked in SetUp; gravity is set so that it comes down on the pad as a real one
  // would.
  BallBody().useGravity = true;
  PutBall({0, 0.2f, 0});
  RunSeconds(0.5);
  EXPECT_FALSE(Pad().activate);
  EXPECT_TRUE(LaserOn());
  EXPECT_EQ(ball->transform().parent(), nullptr);
}

TEST_F(ActivationPlatformTest, ASecondActivationBallIsIgnoredWhileOneIsHeld) {
  RollIn("orb");
  // Empties the cues of the first ball, so the count of 0 below speaks for the second ball alone.
  Cues();
  // Placed 0.25 above the height where the first ball was let go, so the two do not start inside
  // each other.
  Place({0.05f, 0.45f, 0}, "orb2");
  RunSeconds(0.5);
  EXPECT_EQ(Pad().activationBall.Get(), &Object("orb"));
  EXPECT_EQ(Object("orb2").transform().parent(), nullptr);
  EXPECT_EQ(OrbRenderer("orb2").MaterialName(0), "glowRed");
  EXPECT_EQ(Count(Cues(), "cue ActivationBallOn"), 0);
  // Only the held ball leaving releases the platform.
  Place({-3, 0.15f, 2}, "orb2");
  RunSeconds(0.3);
  EXPECT_TRUE(Pad().activate);
  EXPECT_FALSE(LaserOn());
}

TEST_F(ActivationPlatformTest, DuringACheckpointRestoreTheActivationCuesStaySilent) {
  // Set before the ball goes in, so that both the taking and the release happen under the mute.
  audioManager->checkpointAudioMute = true;
  RollIn();
  Place({3, 0.15f, -2});
  RunUntil([&] { return !Pad().activate; }, 0.5);
  const auto cues = Cues();
  // Counts cannot be negative, so a sum of 0 means that neither cue was played.
  EXPECT_EQ(Count(cues, "cue ActivationBallOn") + Count(cues, "cue ActivationBallOff"), 0);
}

// An empty fixture of its own, so these tests load their own course without the pad and its SetUp.
class LineUpTest : public CourseTest {};

// The trigger's box reaches from 0 to 2 in x, 0.2 to 0.8 in y and 1.7 to 2.3 in z. Ball and crate
// both load outside it at x = 6 and are then moved in.
TEST_F(LineUpTest, AnActivationBallSlidesIntoLineWithTheTriggerKeepingItsHeight) {
  ASSERT_TRUE(Load(R"({"name": "lineUp", "position": [1, 0.5, 2],
      "components": {"BoxCollider": {"isTrigger": true, "size": [2, 0.6, 0.6]}, "ActivationBallLvl30": {}}},
    {"name": "orb", "prefab": "ActivationBall", "position": [6, 0.6, 2]},
    {"name": "crate", "tag": "Cube", "position": [6, 0.6, 6],
     "components": {"Rigidbody": {"useGravity": false}, "BoxCollider": {"size": [0.2, 0.2, 0.2]}}})"))
      << lastError();
  ParkBall();
  // Without gravity the height can change only through the trigger, which is what the check on y
  // relies on.
  Get<Rigidbody>("orb").useGravity = false;
  Get<Rigidbody>("orb").velocity = {0, 0, 0};
  Object("orb").transform().SetPosition({1.7f, 0.6f, 2.2f});
  Object("crate").transform().SetPosition({0.4f, 0.6f, 1.9f});
  // Waits for the slide to begin before timing it; the 0.6 s that follow are for reaching the
  // line.
  ASSERT_TRUE(RunUntil([&] { return std::abs(Object("orb").transform().position().x - 1.7f) > 1e-3f; }, 0.3));
  RunSeconds(0.6);
  const Vec3 orb = Object("orb").transform().position();
  EXPECT_NEAR(orb.x, 1, 1e-3f);
  EXPECT_NEAR(orb.z, 2, 1e-3f);
  // The ball goes from (1.7, 0.6, 2.2) to (1, 0.6, 2): x and z take the trigger's values, while y
  // stays at 0.6 instead of dropping to the trigger's 0.5.
  EXPECT_NEAR(orb.y, 0.6f, 1e-3f);
  // Nothing else is moved.
  EXPECT_NEAR(Object("crate").transform().position().x, 0.4f, 1e-3f);
}

}  // namespace
}  // namespace qv::testing
