// The tilt reader: whatever pose the device is in when the reader is
// enabled becomes neutral; gravity moving off that pose gives the two
// tilts with the signs the ball and the camera expect; disabling zeroes them.

#include <cmath>

#include "ball_fixture.h"
#include "game/control/tilt_calibrate.h"

namespace qv::testing {
namespace {

class TiltTest : public BallTest {
 protected:
  Accelerometer& Reader() {
    GameObject& object = engine->CreateObject("Tilt reader");
    reader = object.AddComponent<Accelerometer>();
    return *reader;
  }
  // Tilts the device and lets the reader see it in a physics step.
  void Hold(const Vec3& acceleration) {
    Tilt(acceleration);
    RunFrames(2);
  }
  // The device at `pose`, turned by `degrees` about the device's `axis`.
  static Vec3 Turned(const Vec3& pose, const Vec3& axis, float degrees) {
    return AngleAxis(degrees, axis) * pose;
  }
};

class AnyPose : public TiltTest, public ::testing::WithParamInterface<Vec3> {};

TEST_P(AnyPose, EnablingTheReaderMakesThePresentPoseNeutral) {
  Accelerometer& accelerometer = Reader();
  Hold({0.4f, -0.3f, -0.87f});
  accelerometer.SetEnabled(false);
  Hold(GetParam());
  accelerometer.SetEnabled(true);
  RunFrames(3);
  EXPECT_NEAR(accelerometer.tilt_x, 0, 1e-5f);
  EXPECT_NEAR(accelerometer.tilt_z, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Poses, AnyPose,
                         ::testing::Values(Vec3{0, 0, -1}, Vec3{0, -1, 0}, Vec3{-1, 0, 0}, Vec3{1, 0, 0},
                                           Vec3{0.3f, -0.5f, -0.81f}, Vec3{0, 0.6f, -0.8f}, Vec3{0, 0, 1},
                                           // Gravity not of length 1: a shaken or weak sensor.
                                           Vec3{0, -0.45f, -0.2f}, Vec3{0.1f, 1.05f, 0.2f}));

struct MoveCase {
  const char* name;
  Vec3 pose;
  Vec3 moved;  // gravity after the device moved
  float tiltX, tiltZ;
};

class GravityMoves : public TiltTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GravityMoves, TheTiltsAreTheHorizontalPartsOfGravityInTheCalibratedFrame) {
  Hold(GetParam().pose);
  Accelerometer& accelerometer = Reader();
  Hold(GetParam().moved);
  EXPECT_NEAR(accelerometer.tilt_x, GetParam().tiltX, 1e-3f);
  EXPECT_NEAR(accelerometer.tilt_z, GetParam().tiltZ, 1e-3f);
}

// Held upright the calibrated frame is the device's own: gravity towards +z
// gives a negative tilt_z (the ball rolls towards the camera), towards +x a
// positive tilt_x (to the camera's right). Lying flat, screen up, the
// device's y takes the place of -z.
INSTANTIATE_TEST_SUITE_P(
    Table, GravityMoves,
    ::testing::Values(MoveCase{"UprightTowardsPlusZ", {0, -1, 0}, {0, -0.954f, 0.3f}, 0, -0.3f},
                      MoveCase{"UprightTowardsMinusZ", {0, -1, 0}, {0, -0.954f, -0.3f}, 0, 0.3f},
                      MoveCase{"UprightTowardsPlusX", {0, -1, 0}, {0.5f, -0.866f, 0}, 0.5f, 0},
                      MoveCase{"FlatTowardsPlusX", {0, 0, -1}, {0.3f, 0, -0.954f}, 0.3f, 0},
                      MoveCase{"FlatTowardsPlusY", {0, 0, -1}, {0, 0.3f, -0.954f}, 0, 0.3f},
                      MoveCase{"FlatTowardsMinusY", {0, 0, -1}, {0, -0.3f, -0.954f}, 0, -0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TiltTest, TurningAwayFromAnyNeutralPoseGivesTheSineOfTheAngle) {
  const Vec3 pose = glm::normalize(Vec3{0.35f, -0.55f, -0.76f});
  Hold(pose);
  Accelerometer& accelerometer = Reader();
  // Turning the device by an angle moves gravity by that angle in the
  // calibrated frame, so one of the tilts reads its sine and the other 0
  // when the turn is about a horizontal axis of that frame.
  const Vec3 horizontal = glm::normalize(glm::cross(pose, Vec3{0, 0, 1}));
  Hold(Turned(pose, horizontal, 22));
  const float total = std::hypot(accelerometer.tilt_x, accelerometer.tilt_z);
  EXPECT_NEAR(total, std::sin(22 * Deg2Rad), 1e-3f);
}

TEST_F(TiltTest, DisablingZeroesBothTiltsAtOnceAndTheyStayZero) {
  Hold({0, -1, 0});
  Accelerometer& accelerometer = Reader();
  Hold({0.5f, -0.7f, -0.5f});
  ASSERT_GT(std::abs(accelerometer.tilt_x), 0.3f);
  accelerometer.SetEnabled(false);
  EXPECT_EQ(accelerometer.tilt_x, 0);
  EXPECT_EQ(accelerometer.tilt_z, 0);
  Hold({-0.5f, -0.7f, 0.5f});
  EXPECT_EQ(accelerometer.tilt_x, 0);
  EXPECT_EQ(accelerometer.tilt_z, 0);
}

TEST_F(TiltTest, ExplicitCalibrationTakesThePresentPoseWithoutReenabling) {
  Accelerometer& accelerometer = Reader();
  Hold({0.5f, -0.7f, -0.5f});
  ASSERT_GT(std::abs(accelerometer.tilt_x), 0.1f);
  accelerometer.CalibrateAccelerometer();
  RunFrames(2);
  EXPECT_NEAR(accelerometer.tilt_x, 0, 1e-5f);
  EXPECT_NEAR(accelerometer.tilt_z, 0, 1e-5f);
}

TEST_F(TiltTest, CalibratingInFreeFallOrFaceUpwardsGivesFiniteTilts) {
  for (const Vec3 pose : {Vec3{0, 0, 0}, Vec3{0, 1, 0}}) {
    Hold(pose);
    Accelerometer& accelerometer = Reader();
    Hold({0.3f, -0.8f, 0.4f});
    EXPECT_TRUE(std::isfinite(accelerometer.tilt_x));
    EXPECT_TRUE(std::isfinite(accelerometer.tilt_z));
    EXPECT_LE(std::abs(accelerometer.tilt_x), 1.0f);
    EXPECT_LE(std::abs(accelerometer.tilt_z), 1.0f);
  }
}

TEST_F(TiltTest, TheBallGetsNoTiltInputOnceTheReaderIsDisabled) {
  Floor();
  Hold({0, -1, 0});
  Ball();
  Hold({0, -0.6f, -0.8f});
  ASSERT_NEAR(controller->v, 0.32f, 1e-4f);
  reader->SetEnabled(false);
  RunFrames(2);
  EXPECT_EQ(controller->v, 0);
  EXPECT_EQ(controller->h, 0);
}

TEST_F(TiltTest, TheStandAloneReaderReportsNothingUntilItIsFirstCalibrated) {
  GameObject& object = engine->CreateObject("Calibrate");
  TiltCalibrate& tilt = *object.AddComponent<TiltCalibrate>();
  Hold({0.5f, -0.7f, -0.5f});
  EXPECT_EQ(tilt.tilt_X, 0);
  EXPECT_EQ(tilt.tilt_Z, 0);
  // Enabling again does not calibrate it either.
  tilt.SetEnabled(false);
  tilt.SetEnabled(true);
  Hold({0.5f, -0.7f, -0.5f});
  EXPECT_EQ(tilt.tilt_X, 0);
  tilt.CalibrateAccelerometer();
  Hold({0, -1, 0});
  EXPECT_LT(tilt.tilt_X, -0.3f);
  tilt.SetEnabled(false);
  EXPECT_EQ(tilt.tilt_X, 0);
  EXPECT_EQ(tilt.tilt_Z, 0);
}

}  // namespace
}  // namespace qv::testing
