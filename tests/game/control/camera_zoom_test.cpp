/*
 * Checks the level camera by setting fields on its control, advancing frames and comparing
 * heading, pitch, centre and placement with worked-out values. The zoom tests start a tween and
 * look at it part way, just before its end and just after. The placement tests go one frame at a
 * time and move or drop the ball the camera follows. The sensitivity tests pass a setting through
 * GameManager to the control, so the preference store and the manager must be running first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera_fixture.h"
#include "engine/platform/pref_system.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"

namespace qv::testing {
namespace {

constexpr float tolerance = 1e-3f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float within = tolerance) {
  EXPECT_NEAR(actual.x, expected.x, within);
  EXPECT_NEAR(actual.y, expected.y, within);
  EXPECT_NEAR(actual.z, expected.z, within);
}

// Zooms run on frames of 1/60 s, as the game does.
class CameraZoom : public LevelCameraTest {
 protected:
  void Seconds(double seconds) { RunSeconds(seconds); }
};

TEST_F(CameraZoom, IntroZoomsDownFromHighAndFarOverThreeSeconds) {
  control->ZoomIntro();
  EXPECT_EQ(control->y, CameraControl::introPitch);
  EXPECT_EQ(control->center, CameraControl::introCenter);

  RunFrames(1);
  // Still at the intro's pitch, beyond the play limit: no soft limit yet.
  EXPECT_NEAR(camera->fieldOfView, 80, tolerance);

  // Together with the frame above this makes 90 frames, 1.5 s of 3 s, where in-out quint gives 16
  // × 0.5^5 = 0.5.
  RunFrames(89);
  // In-out quint is half way at half time.
  EXPECT_NEAR(control->y, 25, tolerance);
  ExpectNear(control->center, {0, 0.7f, -5.55f});
  EXPECT_NEAR(camera->fieldOfView, 75, tolerance);

  // Ends within a frame of three seconds.
  RunFrames(88);
  // 178 frames are 2.967 s and 181 are 3.017 s, so the end is bracketed without relying on exact
  // sums of frame times.
  EXPECT_TRUE(IsTweening(control->Id()));
  RunFrames(3);
  EXPECT_FALSE(IsTweening(control->Id()));
  EXPECT_NEAR(control->y, CameraControl::minimumPitch, 1e-5f);
  ExpectNear(control->center, CameraControl::playCenter, 1e-5f);
}

TEST_F(CameraZoom, RestartZoomComesInFromBehindOverTwoSecondsWithOutQuad) {
  control->y = 30;
  control->ZoomStart();
  EXPECT_EQ(control->y, CameraControl::minimumPitch);
  EXPECT_EQ(control->center, CameraControl::restartCenter);

  RunFrames(60);
  // Out-quad is three quarters of the way at half time.
  ExpectNear(control->center, {0, 0.425f, -2.075f});
  EXPECT_EQ(control->y, CameraControl::minimumPitch);

  RunFrames(58);
  EXPECT_TRUE(IsTweening(control->Id()));
  // After 118 of 120 frames out-quad still has (2/120)^2, about 0.00028, of the way to go, hence
  // the small bound.
  EXPECT_GT(glm::length(control->center - CameraControl::playCenter), 5e-4f);
  RunFrames(3);
  EXPECT_FALSE(IsTweening(control->Id()));
  ExpectNear(control->center, CameraControl::playCenter, 1e-5f);
}

TEST_F(CameraZoom, ANewZoomReplacesOneStillRunning) {
  control->ZoomIntro();
  Seconds(1);
  control->ZoomStart();
  Seconds(0.5);
  // The intro's pitch tween would still be pulling the pitch down from above.
  EXPECT_EQ(control->y, CameraControl::minimumPitch);
  // This is 2.1 s into the restart zoom but also 3.1 s after the intro began, so a leftover intro
  // would have ended too; the pitch check above is the one that tells replacement from overlap.
  Seconds(1.6);
  EXPECT_FALSE(IsTweening(control->Id()));
  ExpectNear(control->center, CameraControl::playCenter, 1e-5f);
}

TEST_F(LevelCameraTest, CameraOrbitsBehindTheBallAlongItsHeading) {
  ball->transform().SetPosition({3, 2, -4});
  control->x = 90;
  control->y = CameraControl::minimumPitch;
  control->control = 2;  // no steering, so the heading stays put
  Frames(1);

  const Vec3 camPosition = cameraObject->transform().position();
  const Vec3 toBall = ball->transform().position() - camPosition;
  EXPECT_NEAR(glm::length(toBall), glm::length(CameraControl::playCenter), tolerance);
  // Heading 90 looks along +x: the camera sits behind on -x, a little above.
  EXPECT_GT(toBall.x, 1);
  EXPECT_NEAR(toBall.z, 0, tolerance);
  EXPECT_LT(toBall.y, 0);
  // Yaw 90 turns +z into +x and the 5 degree pitch tips it down: about (0.996, -0.087, 0).
  ExpectNear(cameraObject->transform().forward(),
             {std::cos(5 * Deg2Rad), -std::sin(5 * Deg2Rad), 0});
  EXPECT_EQ(control->position, camPosition);

  // The ball moves; the camera follows in the same frame.
  ball->transform().SetPosition({3, 2, 6});
  Frames(1);
  ExpectNear(cameraObject->transform().position() - ball->transform().position(), -toBall);
}

TEST_F(LevelCameraTest, RestoringAtACheckpointSetsTheHeadingExactly) {
  // A frame of swiping comes first, so turning left over from before the restore would show in the
  // exact comparison below.
  control->control = CameraControl::joystickControl;
  control->swipeRotate = true;
  control->xDif = 12;
  Frames(1);
  control->x = 123;
  control->xDif = 0;
  control->swipeRotate = false;
  control->ZoomStart();
  Frames(1);
  EXPECT_EQ(control->x, 123);
  EXPECT_NEAR(cameraObject->transform().eulerAngles().y, 123, tolerance);
}

TEST_F(LevelCameraTest, WithoutATargetTheCameraStaysButSwipesStillSettle) {
  // The first frame places the camera while it still has a target; the ball then moves away, so
  // any following would shift it.
  Frames(1);
  const Vec3 placed = cameraObject->transform().position();
  control->target.Reset();
  control->xDif = 5;
  const float heading = control->x;
  ball->transform().SetPosition({10, 0, 10});
  Frames(1);
  EXPECT_EQ(cameraObject->transform().position(), placed);
  EXPECT_EQ(control->x, heading);
  EXPECT_NEAR(control->xDif, 4, 1e-5f);
}

TEST_F(LevelCameraTest, HeadingStartsFromTheStartRotationPlusTheCameraXAngle) {
  GameObject* made = nullptr;
  {
    // startRotation is assigned before the batch closes so that the start code finds it: 45 + 10
    // gives heading 55, while the yaw of 200 goes to angles.
    BatchScope batch(*engine);
    made = &engine->CreateObject("otherCamera");
    made->transform().SetEulerAngles({10, 200, 0});
    auto* other = made->AddComponent<CameraControl>();
    other->startRotation = 45;
  }
  EXPECT_NEAR(made->GetComponent<CameraControl>()->x, 55, tolerance);
  EXPECT_NEAR(made->GetComponent<CameraControl>()->angles.y, 200, tolerance);
}

// The settings come from GameManager, which reads them from the store.
class CameraSensitivity : public LevelCameraTest {
 protected:
  CameraSensitivity() {
    engine->AddSystem<PrefSystem>();
    engine->CreateObject("GameManager").AddComponent<GameManager>();
    Frames(1);
  }
};

TEST_F(CameraSensitivity, SettingPicksTheTurnFactorAndOtherValuesLeaveIt) {
  // The order of rows matters: 0, 5 and -1 come after 4, so their 3.0 is the factor left by that
  // row. From 1 to 4 the factor is 1 + setting / 2.
  const struct {
    int setting;
    float factor;
  } table[] = {{1, 1.5f}, {2, 2.0f}, {3, 2.5f}, {4, 3.0f}, {0, 3.0f}, {5, 3.0f}, {-1, 3.0f}};
  for (const auto& row : table) {
    GameManager::Instance()->SetTiltSensitivity(row.setting);
    control->TiltSensitivity();
    EXPECT_FLOAT_EQ(control->tiltSensitivity, row.factor) << "setting " << row.setting;
  }
}

TEST_F(CameraSensitivity, OutOfRangeSettingKeepsTheDefaultFactor) {
  GameManager::Instance()->SetTiltSensitivity(7);
  control->TiltSensitivity();
  EXPECT_FLOAT_EQ(control->tiltSensitivity, CameraControl::defaultTiltSensitivity);
}

TEST_F(CameraSensitivity, NewCameraTakesTheSettingOnStartAndTurnsByIt) {
  GameManager::Instance()->SetTiltSensitivity(1);
  CameraControl* fresh = nullptr;
  {
    BatchScope batch(*engine);
    GameObject& object = engine->CreateObject("freshCamera");
    fresh = object.AddComponent<CameraControl>();
    fresh->target = &ball->transform();
    fresh->joystick = joystick;
    fresh->control = CameraControl::joystickControl;
  }
  joystick->SetScreenResolution(1280);
  Press(0, stickPoint);
  Move(0, stickPoint + Vec2{100, 0});
  const float before = fresh->x;
  Frames(1);
  EXPECT_FLOAT_EQ(fresh->tiltSensitivity, 1.5f);
  // 100 px at this width is full deflection, 1, and 1 × 1.5 is the turn for one frame.
  EXPECT_NEAR(fresh->x - before, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace qv::testing
