// Jump pads through real trigger volumes: the ball is launched with the
// pad's two strengths along the controller's last movement, the jump cue
// plays and "jumping" goes up once per entry.

#include "ball_fixture.h"
#include "engine/core/engine.h"
#include "game/control/jump.h"
#include "game/core/pref_keys.h"

namespace qv::testing {
namespace {

// Counts the ball's entries into the trigger it sits on.
class EntryCounter : public Behaviour {
  QV_COMPONENT("EntryCounter")
 public:
  void OnTriggerEnter(Collider& other) override { entries += other.gameObject().CompareTag("Player") ? 1 : 0; }
  int entries = 0;
};

class JumpPad : public BallTest {
 protected:
  JumpPad() { Audio(); }

  Jump& Pad(const Vec3& at, float jumpPower = 5, float jumpPowerForward = 10, const Vec3& size = {1, 0.4f, 1}) {
    BatchScope batch(*engine);
    GameObject& pad = engine->CreateObject("JumpPad");
    pad.transform().SetPosition(at);
    auto* box = pad.AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    Jump& jump = *pad.AddComponent<Jump>();
    jump.jumpPower = jumpPower;
    jump.jumpPowerForward = jumpPowerForward;
    return jump;
  }
};

struct LaunchCase {
  float yaw;
  float jumpPower, jumpPowerForward;
  Vec3 velocity;
};

class Launch : public JumpPad, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, ThePadLaunchesUpAndAlongTheLastMovement) {
  Camera(GetParam().yaw);
  FloatingBall();
  Stick().inputVector = {0, 1};
  RunFrames(5);
  ASSERT_LT(glm::length(body->velocity), 1e-4f);
  Pad(Position(), GetParam().jumpPower, GetParam().jumpPowerForward);
  RunFrames(4);
  EXPECT_NEAR(body->velocity.x, GetParam().velocity.x, 1e-3f);
  EXPECT_NEAR(body->velocity.y, GetParam().velocity.y, 1e-3f);
  EXPECT_NEAR(body->velocity.z, GetParam().velocity.z, 1e-3f);
  EXPECT_FLOAT_EQ(controller->jumpPower, GetParam().jumpPower);
  EXPECT_FLOAT_EQ(controller->jumpPowerForward, GetParam().jumpPowerForward);
}

// Full forward input is a movement of 0.32 along the camera's heading.
INSTANTIATE_TEST_SUITE_P(Table, Launch,
                         ::testing::Values(LaunchCase{0, 5, 10, {0, 5, 3.2f}}, LaunchCase{0, 8, 0, {0, 8, 0}},
                                           LaunchCase{90, 3, 20, {6.4f, 3, 0}},
                                           LaunchCase{180, 5, 10, {0, 5, -3.2f}}));

TEST_F(JumpPad, ALaunchPlaysTheJumpCueAndCountsOneJump) {
  pref::jumping.Set(4);
  FloatingBall();
  RunFrames(2);
  Pad(Position());
  RunFrames(3);
  EXPECT_EQ(pref::jumping.Get(), 5);
  const std::vector<std::string> cues = Cues();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "cue Jump"), 1);
}

TEST_F(JumpPad, APadTouchedBeforeTheControllerEverSteppedLaunchesStraightUp) {
  // The controller has started and then waits, disabled, for the run to
  // start; the stick is already pushed, but no step has turned it into a
  // movement.
  Camera();
  FloatingBall();
  engine->Frame(step / 4);
  ASSERT_TRUE(controller->_Rigidbody);
  controller->SetEnabled(false);
  Stick().inputVector = {0, 1};
  Pad(Position());
  RunFrames(4);
  EXPECT_NEAR(body->velocity.y, 5, 1e-3f);
  EXPECT_NEAR(body->velocity.x, 0, 1e-4f);
  EXPECT_NEAR(body->velocity.z, 0, 1e-4f);
}

TEST_F(JumpPad, EveryEntryCountsAlsoWhenTheBallFallsBackOntoThePad) {
  Floor();
  GameObject& pad = Pad({0, 0.05f, 0}, 8, 0, {1, 0.1f, 1}).gameObject();
  EntryCounter& counter = *pad.AddComponent<EntryCounter>();
  Ball({0, 1, 0});
  RunSeconds(3);
  EXPECT_GE(counter.entries, 2);
  EXPECT_EQ(pref::jumping.Get(), static_cast<float>(counter.entries));
}

TEST_F(JumpPad, OnlyTheBallIsLaunched) {
  FloatingBall();
  RunFrames(2);
  GameObject& cube = engine->CreateObject("Cube");
  cube.SetTag("Cube");
  cube.transform().SetPosition({5, 50, 0});
  cube.AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
  Rigidbody& cubeBody = *cube.AddComponent<Rigidbody>();
  cubeBody.useGravity = false;
  Pad({5, 50, 0});
  RunFrames(4);
  EXPECT_LT(glm::length(cubeBody.velocity), 1e-4f);
  EXPECT_LT(glm::length(body->velocity), 1e-4f);
  EXPECT_EQ(pref::jumping.Get(), 0);
}

TEST_F(JumpPad, ATriggerRidingOnTheBallDoesNotLaunchItASecondTime) {
  FloatingBall();
  {
    BatchScope batch(*engine);
    GameObject& pickups = engine->CreateObject("Pickups", &body->transform());
    pickups.SetTag("Player");
    auto* sphere = pickups.AddComponent<SphereCollider>();
    sphere->radius = 0.3f;
    sphere->isTrigger = true;
  }
  RunFrames(2);
  Pad(Position());
  RunFrames(4);
  EXPECT_NEAR(body->velocity.y, 5, 1e-3f);
  EXPECT_EQ(pref::jumping.Get(), 1);
}

}  // namespace
}  // namespace qv::testing
