// The control law: tilt clamped on a square, the joystick kept to its disc,
// torque and spin limit by ball speed, steering relative to the camera's
// heading, and the air push along world z only.

#include <cmath>

#include "ball_fixture.h"

namespace qv::testing {
namespace {

// The expected input on each axis is the tilt times 0.85, held within ±0.32: a.x = 0.2 gives h =
// 0.17, and a.z = 0.3 gives v = -0.255 because z is negated.
struct TiltCase {
  const char* name;
  Vec3 acceleration;  // calibrated at `upright`, so the tilt is (a.x, -a.z)
  float h, v;
};

class TiltInput : public BallTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltInput, ScaledTiltIsClampedOnEachAxisOnItsOwn) {
  // Comes before the ball is made, so that the controller takes the upright pose as neutral and
  // measures the tilt below against it.
  Tilt(upright);
  FloatingBall();
  Tilt(GetParam().acceleration);
  RunFrames(3);
  // The diagonal row shows the separate clamps: 0.6 × 0.85 = 0.51 is cut to 0.32 on both axes,
  // which makes the combined input about 0.45 long.
  EXPECT_NEAR(controller->h, GetParam().h, 1e-3f);
  EXPECT_NEAR(controller->v, GetParam().v, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TiltInput,
    ::testing::Values(TiltCase{"Neutral", {0, -1, 0}, 0, 0},
                      TiltCase{"SlightlyRight", {0.2f, -0.98f, 0}, 0.17f, 0},
                      TiltCase{"SlightlyTowardsTheCamera", {0, -0.954f, 0.3f}, 0, -0.255f},
                      // 0.376 × 0.85 is already the full input, about 22°.
                      TiltCase{"FullForwardAtTwentyTwoDegrees", {0, -0.927f, -0.376f}, 0, 0.32f},
                      TiltCase{"MoreTiltChangesNothing", {0, -0.6f, -0.8f}, 0, 0.32f},
                      TiltCase{"DiagonalGivesFullInputOnBothAxes", {0.6f, -0.53f, -0.6f}, 0.32f, 0.32f},
                      TiltCase{"FullLeft", {-0.7f, -0.71f, 0}, -0.32f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each axis is multiplied by 0.32 and nothing more: 0.7071 gives 0.2263 and -0.5 gives -0.16. A
// full diagonal therefore has the same length, 0.32, as full forward.
struct StickCase {
  const char* name;
  Vec2 axes;
  float h, v;
};

class JoystickInput : public BallTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickInput, TheStickIsScaledButNotClamped) {
  FloatingBall();
  Stick().inputVector = GetParam().axes;
  RunFrames(3);
  EXPECT_NEAR(controller->h, GetParam().h, 1e-3f);
  EXPECT_NEAR(controller->v, GetParam().v, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, JoystickInput,
                         ::testing::Values(StickCase{"Centre", {0, 0}, 0, 0},
                                           StickCase{"FullForward", {0, 1}, 0, 0.32f},
                                           // The disc: less on each axis than tilt's square.
                                           StickCase{"FullDiagonal", {0.7071f, 0.7071f}, 0.2263f, 0.2263f},
                                           StickCase{"FullLeft", {-1, 0}, -0.32f, 0},
                                           StickCase{"HalfBack", {0, -0.5f}, 0, -0.16f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The torque is the full input of 0.32 times a factor that is the setting plus 3: setting 1 gives
// 0.32 × 4 = 1.28 and setting 4 gives 0.32 × 7 = 2.24. The spin limit rises by 15 with each
// setting, from 70 to 115.
struct SpeedCase {
  int ballSpeed;
  float torque;  // full forward input
  float spinLimit;
};

class SpeedTable : public BallTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTable, FullInputGivesTheTorqueAndSpinLimitOfTheSpeedSetting) {
  Settings(GetParam().ballSpeed);
  FloatingBall();
  Stick().inputVector = {0, 1};
  RunFrames(1);  // starts the controller
  // Read after the controller has started and just before a single physics step, so the difference
  // is the work of that one step.
  const Vec3 before = body->angularVelocity;
  Step();
  // A solid sphere: I = 2/5 m r².
  const float inertia = 0.4f * BallFeel::mass * BallFeel::radius * BallFeel::radius;
  // Torque is not read from the body but worked out from its effect: the change in spin times the
  // inertia, divided by the step time.
  const Vec3 torque = (body->angularVelocity - before) * inertia / step;
  // Rolling towards +z is a turn about +x, so full forward input shows up on x alone.
  EXPECT_NEAR(torque.x, GetParam().torque, 0.01f);
  EXPECT_NEAR(torque.y, 0, 1e-3f);
  EXPECT_NEAR(torque.z, 0, 1e-3f);
  EXPECT_FLOAT_EQ(body->maxAngularVelocity, GetParam().spinLimit);

  RunSeconds(3);
  // Three seconds of full torque must have brought the spin up to the limit, and the limit must
  // hold it there, within 1 percent.
  EXPECT_NEAR(glm::length(body->angularVelocity), GetParam().spinLimit, 0.01f * GetParam().spinLimit);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedTable,
                         ::testing::Values(SpeedCase{1, 1.28f, 70}, SpeedCase{2, 1.6f, 85}, SpeedCase{3, 1.92f, 100},
                                           SpeedCase{4, 2.24f, 115},
                                           // Outside the table the scene's values (6, 100) stay.
                                           SpeedCase{0, 1.92f, 100}, SpeedCase{5, 1.92f, 100}));

class ControlLaw : public BallTest {};

TEST_F(ControlLaw, ANewSpeedSettingTakesEffectInTheNextStep) {
  GameManager& settings = Settings(1);
  FloatingBall();
  Stick().inputVector = {0, 1};
  RunFrames(3);
  EXPECT_FLOAT_EQ(body->maxAngularVelocity, 70);
  settings.SetBallSpeed(4);
  // Makes the controller take over the changed setting. The single step after it must already use
  // the new values.
  controller->BallSpeed();
  Step();
  // Setting 4 gives the factor 7, the one behind the torque of 2.24 in the speed table.
  EXPECT_FLOAT_EQ(controller->moveSpeed, 7);
  EXPECT_FLOAT_EQ(body->maxAngularVelocity, 115);
}

// Angles are in degrees. At yaw 0 forward is +z and right is +x; at yaw 90 forward is +x and right
// is -z.
struct HeadingCase {
  float yaw, pitch;
  Vec2 axes;
  Vec3 travel;  // world direction the ball rolls
};

class Heading : public BallTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(Heading, ForwardRollsAwayFromTheCameraAndSidewaysToItsRight) {
  Floor();
  Camera(GetParam().yaw, GetParam().pitch);
  Ball();
  Stick().inputVector = GetParam().axes;
  const Vec3 start = Position();
  RunSeconds(1);
  const Vec3 moved = Position() - start;
  // The part of the movement in the expected direction. What is left after taking it away is
  // drift, which may be at most 5 percent: under 0.1 for a ball that went 2 units.
  const float along = glm::dot(moved, GetParam().travel);
  EXPECT_GT(along, 1.0f);
  EXPECT_LT(glm::length(moved - GetParam().travel * along), 0.05f * along);
}

INSTANTIATE_TEST_SUITE_P(Table, Heading,
                         ::testing::Values(HeadingCase{0, 0, {0, 1}, {0, 0, 1}}, HeadingCase{90, 0, {0, 1}, {1, 0, 0}},
                                           HeadingCase{180, 0, {0, 1}, {0, 0, -1}},
                                           HeadingCase{270, 0, {0, 1}, {-1, 0, 0}},
                                           // Looking down does not slow forward input or tip it.
                                           HeadingCase{0, 35, {0, 1}, {0, 0, 1}},
                                           HeadingCase{0, 0, {1, 0}, {1, 0, 0}},
                                           HeadingCase{90, 20, {1, 0}, {0, 0, -1}},
                                           HeadingCase{0, 0, {0, -1}, {0, 0, -1}}));

TEST_F(ControlLaw, PitchIsDroppedFromTheHeadingButNotNormalisedAgain) {
  Camera(30, 40);
  FloatingBall();
  Stick().inputVector = {0, 1};
  RunFrames(3);
  // Yaw 30 gives a heading of (0.5, 0, 0.866), which has length 1 although the camera looks 40
  // degrees down. Were it shortened by cos 40, the move checked below would be about 0.245 and not
  // 0.32.
  EXPECT_NEAR(controller->mainCameraForward.x, std::sin(30 * Deg2Rad), 1e-4f);
  EXPECT_NEAR(controller->mainCameraForward.y, 0, 1e-6f);
  EXPECT_NEAR(controller->mainCameraForward.z, std::cos(30 * Deg2Rad), 1e-4f);
  EXPECT_NEAR(glm::length(controller->move), 0.32f, 1e-4f);
}

// The input turns with the camera and only its z part pushes, so the gain follows the cosine of
// the yaw: full at 0, reversed at 180 and nothing at 90 and 270.
struct AirCase {
  float yaw;
  float pushAlongZ;  // m/s gained along world z in 0.5 s at ball speed 2
};

class AirPush : public BallTest, public ::testing::WithParamInterface<AirCase> {};

TEST_P(AirPush, InTheAirOnlyTheWorldZPartOfTheInputPushes) {
  Settings(2);
  Camera(GetParam().yaw);
  GameObject& floor = Floor();
  Ball();
  // Lets the ball rest on the floor first, so that there is a contact to end.
  RunSeconds(0.2);
  // The ground goes away: the contact ends and the ball is in flight.
  floor.SetActive(false);
  // With gravity, drag and leftover speed gone, the push is all that can change the velocity.
  body->useGravity = false;
  body->drag = 0;
  body->velocity = {0, 0, 0};
  // The controller needs to notice the lost contact before the push is measured. The stick is
  // still centred here, so nothing is gained too early.
  RunFrames(2);
  ASSERT_TRUE(controller->inFlight);
  Stick().inputVector = {0, 1};
  const Vec3 before = body->velocity;
  RunSeconds(0.5);
  const Vec3 gained = body->velocity - before;
  EXPECT_NEAR(gained.z, GetParam().pushAlongZ, 0.05f);
  EXPECT_NEAR(gained.x, 0, 1e-4f);
}

// 0.32 × 5 N on a mass of 1 for 0.5 s is 0.8 m/s; along x nothing.
INSTANTIATE_TEST_SUITE_P(Table, AirPush,
                         ::testing::Values(AirCase{0, 0.8f}, AirCase{180, -0.8f}, AirCase{90, 0}, AirCase{270, 0}));

TEST_F(ControlLaw, OnTheGroundTheBallIsNotInFlightAndGetsNoPush) {
  Floor();
  Camera(90);
  Ball();
  RunSeconds(0.2);
  EXPECT_FALSE(controller->inFlight);
  Stick().inputVector = {0, 1};
  RunSeconds(0.5);
  // Checked again after rolling, because moving over the floor must not count as leaving it.
  EXPECT_FALSE(controller->inFlight);
  // Rolling along x only: nothing pushed it along z.
  EXPECT_NEAR(body->velocity.z, 0, 0.01f);
}

TEST_F(ControlLaw, ADisabledControllerAppliesNothing) {
  Floor();
  Tilt(upright);
  Ball();
  // Lets the controller start while upright, so that it is disabled in a working state and not
  // before its first frame.
  RunFrames(2);
  controller->SetEnabled(false);
  // The diagonal row of the tilt table, which would give full input on both axes if the controller
  // still ran.
  Tilt({0.6f, -0.53f, -0.6f});
  const Vec3 start = Position();
  RunSeconds(1);
  EXPECT_LT(glm::length(Position() - start), 1e-3f);
  EXPECT_LT(glm::length(body->angularVelocity), 1e-3f);
}

TEST_F(ControlLaw, AnUnknownControlModeKeepsTheLastInputAndItsTorque) {
  Floor();
  Tilt(upright);
  Ball();
  Tilt({0, -0.6f, -0.8f});
  RunFrames(3);
  // Stops the test here if there is no full input yet, since the rest is about keeping it.
  ASSERT_NEAR(controller->v, 0.32f, 1e-4f);
  // A value that selects neither tilt nor joystick, so h and v are no longer written.
  controller->control = 2;
  // If the tilt were still read, this would bring v back to 0 and the ball would not be driven on.
  Tilt(upright);
  const Vec3 start = Position();
  RunSeconds(1);
  EXPECT_NEAR(controller->v, 0.32f, 1e-4f);
  EXPECT_GT(Position().z - start.z, 1.0f);
}

TEST_F(ControlLaw, ASecondControllerRemovesItsOwnObjectOnCreation) {
  Controller& first = Ball();
  GameObject& second = engine->CreateObject("Second ball");
  // The handle turns false once its object is destroyed. The plain reference must not be used
  // after the next line, because adding the component removes the object.
  Handle<GameObject> secondHandle = &second;
  second.AddComponent<Controller>();
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(Controller::Instance(), &first);
}

TEST_F(ControlLaw, TheNextControllerTakesOverOnceTheFirstIsGone) {
  Controller& first = Ball();
  engine->DestroyImmediate(first.gameObject());
  // The instance has to be cleared at once: a controller created while another is registered
  // removes its own object, as the test above shows. The reference `first` is no longer valid
  // here.
  EXPECT_EQ(Controller::Instance(), nullptr);
  Controller& next = Ball();
  EXPECT_EQ(Controller::Instance(), &next);
}

}  // namespace
}  // namespace qv::testing
