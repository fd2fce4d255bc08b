/*
 * Drives the level camera with scripted touches and tilt, one physics step per frame, and checks
 * the heading x, the pitch y and the field of view that result. A swipe feeds a decaying change
 * per axis, while stick and tilt feed a turn smoothed over two frames; both add to the heading.
 * The pitch moves by swipes alone here, is pulled back towards 5 to 37 degrees once swipeRotate is
 * on, and determines the field of view in the same frame. Because everything is counted per frame,
 * an extra frame in a test changes the numbers it must expect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "camera_fixture.h"

namespace qv::testing {
namespace {

constexpr float tolerance = 1e-4f;

// Swipes are measured here in joystick mode without a stick, where the
// heading moves by exactly the swipe change.
class CameraSwipe : public LevelCameraTest {
 protected:
  // A pitch of 20 lies inside the limits of 5 and 37, so the pull-back does not disturb small
  // swipes.
  CameraSwipe() {
    control->control = CameraControl::joystickControl;
    control->joystick.Reset();
    control->swipeRotate = true;
    control->y = 20;
  }
};

// Each frame the change goes a fifth of the way to the finger's movement in that frame: 8 degrees
// give 1.6, and then, with no movement, 1.28 and 1.024. These steps add up to 1.6 / (1 - 0.8) = 8,
// so the whole swipe is paid out in the end, just spread over time.
TEST_F(CameraSwipe, SwipeChangeMovesAFifthOfTheWayEachFrame) {
  Press(1, swipePoint);
  const float before = control->x;
  // 96 px of 1920 are 8 degrees; 54 px of 1080 are 8 degrees of pitch.
  Move(1, swipePoint + Vec2{96, 54});
  EXPECT_NEAR(control->xDif, 1.6f, tolerance);
  EXPECT_NEAR(control->yDif, 1.6f, tolerance);
  EXPECT_NEAR(control->x - before, 1.6f, tolerance);

  // Held still, the change decays by the same factor, finger down or lifted.
  Frames(1);
  EXPECT_NEAR(control->xDif, 1.28f, tolerance);
  Release(1, swipePoint + Vec2{96, 54});
  EXPECT_NEAR(control->xDif, 1.024f, tolerance);
  EXPECT_NEAR(control->yDif, 1.024f, tolerance);
}

// The pitch falls from 20 by 1.6 to 18.4, and the view follows in the same frame: 70 + (18.4 - 5)
// / 4 = 73.35.
TEST_F(CameraSwipe, SwipingUpLowersThePitchAndNarrowsTheView) {
  Press(1, swipePoint);
  Move(1, swipePoint + Vec2{0, 54});

  EXPECT_NEAR(control->y, 18.4f, tolerance);
  EXPECT_NEAR(control->fov, 73.35f, tolerance);
  EXPECT_FLOAT_EQ(camera->fieldOfView, control->fov);
}

TEST_F(CameraSwipe, SwipeAcrossTheWholeWidthTurnsTheHeadingBy160Degrees) {
  // A swipe area over the whole screen, so the finger can cross it.
  RectOf(swipeArea->gameObject()).SetAnchors({0, 0}, {1, 1});
  // A height of 1000 px is above the joystick's zone, which takes the bottom-left 900 px and would
  // otherwise lie under the finger.
  const Vec2 start{0, 1000};
  Press(1, start);
  const float before = control->x;
  Move(1, start + Vec2{screenSize.x, 0});
  // The first frame turns by only 32 degrees, a fifth of 160; the decaying rest needs many frames
  // to come in.
  Frames(200);
  EXPECT_NEAR(control->x - before, 160.0f, 1e-2f);
}

// A positive pixelsUp swipes up the screen, which lowers the pitch, so that case settles at the
// lower limit.
struct PitchSwipeCase {
  const char* name;
  float pixelsUp;
  float settledPitch;
};

void PrintTo(const PitchSwipeCase& c, std::ostream* os) { *os << c.name; }

class CameraPitchSwipe : public CameraSwipe, public ::testing::WithParamInterface<PitchSwipeCase> {};

TEST_P(CameraPitchSwipe, SwipeOverTheWholeHeightIsPulledBackToTheLimit) {
  // An upward swipe starts at the bottom edge and a downward one at the top, so that the full
  // height fits on the screen.
  const Vec2 start{swipePoint.x, GetParam().pixelsUp > 0 ? 0.0f : screenSize.y};
  Press(1, start);
  Move(1, start + Vec2{0, GetParam().pixelsUp});
  // Long enough for both the swipe's decay and the pull-back from far outside the limits to die
  // out.
  Frames(300);
  EXPECT_NEAR(control->y, GetParam().settledPitch, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, CameraControl::FieldOfViewAt(GetParam().settledPitch), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPitchSwipe,
                         ::testing::Values(PitchSwipeCase{"Upwards", screenSize.y, 5},
                                           PitchSwipeCase{"Downwards", -screenSize.y, 37}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraSwipe, FingerOffTheInterfaceKeepsItsLastTurnGoing) {
  Press(1, swipePoint);
  Move(1, swipePoint + Vec2{96, 0});
  const float kept = control->xDif;
  // Above the joystick's zone and left of the swipe area: no element there.
  Move(1, Vec2{400, 1000});
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_NEAR(TurnOverFrame(), kept, tolerance);
  }
  Move(1, swipePoint + Vec2{96, 0});
  EXPECT_LT(control->xDif, kept);
}

// Swipes are measured as a share of the screen, which a size of zero cannot give. The exact
// comparisons with 0 also fail on NaN, so a division by zero could not slip through.
TEST_F(CameraSwipe, WithoutAScreenSizeASwipeCountsAsStill) {
  control->SetScreenResolution(0, 0);
  Press(1, swipePoint);
  Move(1, swipePoint + Vec2{300, 200});
  EXPECT_EQ(control->xDif, 0);
  EXPECT_EQ(control->yDif, 0);
  EXPECT_EQ(control->y, 20);
}

TEST_F(CameraSwipe, SwipesAreIgnoredUntilTheRunStarts) {
  control->swipeRotate = false;
  Press(1, swipePoint);
  const float before = control->x;
  Move(1, swipePoint + Vec2{300, 200});
  EXPECT_EQ(control->x, before);
  EXPECT_EQ(control->y, 20);
}

// At this resolution a drag of 100 px is full input. The turn blends 0.32 of this frame's input
// with 0.68 of the last frame's: 0.32 on the first frame, full on the second, 0.68 on the frame of
// release, then nothing. A running average would only approach full speed, so the second check
// would fail.
TEST_F(LevelCameraTest, JoystickTurnIsSmoothedThenFollowsTheStick) {
  control->control = CameraControl::joystickControl;
  joystick->SetScreenResolution(1280);
  Press(0, stickPoint);
  float before = control->x;
  Move(0, stickPoint + Vec2{100, 0});
  EXPECT_NEAR(control->x - before, 0.32f * CameraControl::defaultTiltSensitivity, tolerance);
  EXPECT_NEAR(TurnOverFrame(), CameraControl::defaultTiltSensitivity, tolerance);

  before = control->x;
  Release(0, stickPoint + Vec2{100, 0});
  EXPECT_NEAR(control->x - before, (1 - 0.32f) * CameraControl::defaultTiltSensitivity, tolerance);
  EXPECT_NEAR(TurnOverFrame(), 0, tolerance);
}

TEST_F(LevelCameraTest, InJoystickModeAHeldSwipeFingerStopsTheStickTurning) {
  control->control = CameraControl::joystickControl;
  control->swipeRotate = true;
  joystick->SetScreenResolution(1280);
  Press(0, stickPoint);
  Move(0, stickPoint + Vec2{100, 0});
  Press(1, swipePoint);
  Move(1, swipePoint + Vec2{50, 0});
  // Lets the swipe's own change decay, so that any turn left over could only come from the stick.
  Frames(200);
  // The stick must still be at full input here; otherwise the zero turn below would say nothing
  // about the swipe finger.
  ASSERT_FLOAT_EQ(joystick->Horizontal(), 1);
  EXPECT_NEAR(TurnOverFrame(), 0, 1e-6f);

  Release(1, swipePoint + Vec2{50, 0});
  // The smoothing needs a second frame with the stick's turn before it reaches the full rate.
  Frames(2);
  EXPECT_NEAR(TurnOverFrame(), CameraControl::defaultTiltSensitivity, 1e-3f);
}

struct TiltCase {
  const char* name;
  float degrees;
};

void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.name; }

class CameraTilt : public LevelCameraTest, public ::testing::WithParamInterface<TiltCase> {};

// Tilt turns twice as fast as the stick, from the reader's raw sideways tilt,
// so tilting past the ball's full input goes on turning faster.
TEST_P(CameraTilt, SidewaysTiltTurnsTheHeadingUnclamped) {
  // The vector is a unit gravity reading: (0, 0, -1) for a device lying flat, turned sideways by
  // the given angle.
  const float radians = GetParam().degrees * Deg2Rad;
  input.scripted().Tilt({std::sin(radians), 0, -std::cos(radians)});
  // The frame that delivers the tilt is not measured; the heading starts to respond in the next
  // one, with the 0.32 share of the smoothing.
  Frames(1);
  const float first = TurnOverFrame();
  const float tiltX = accelerometer->tilt_x;
  ASSERT_NEAR(std::abs(tiltX), std::sin(radians), 1e-3f);
  // tilt_x is the sine of the angle, with no cap at the ball's full input: 80 degrees (0.98) turns
  // about 2.6 times as fast as 22 degrees (0.37).
  const float steady = 2 * tiltX * CameraControl::defaultTiltSensitivity;
  EXPECT_NEAR(first, 0.32f * steady, tolerance);
  EXPECT_NEAR(TurnOverFrame(), steady, tolerance);
  EXPECT_NEAR(TurnOverFrame(), steady, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraTilt,
                         ::testing::Values(TiltCase{"Slight", 10}, TiltCase{"FullBallInput", 22},
                                           TiltCase{"Steep", 45}, TiltCase{"AlmostUpright", 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCameraTest, TiltAndSwipeAddUpInTiltMode) {
  control->swipeRotate = true;
  input.scripted().Tilt({0.5f, 0, -std::sqrt(0.75f)});
  // Lets the smoothed tilt turn become steady, so that the swipe's first 1.6 degrees is the only
  // thing added.
  Frames(3);
  Press(1, swipePoint);
  const float before = control->x;
  Move(1, swipePoint + Vec2{96, 0});
  EXPECT_NEAR(control->x - before, 2 * accelerometer->tilt_x * CameraControl::defaultTiltSensitivity + 1.6f,
              tolerance);
}

struct PitchCase {
  const char* name;
  float pitch;
  bool swipeRotate;
  float after;  // one frame later
};

void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

class CameraPitchLimits : public LevelCameraTest, public ::testing::WithParamInterface<PitchCase> {};

// What lies beyond a limit shrinks to 0.52 of itself each frame: 47 is 10 over 37 and leaves 5.2,
// giving 42.2; 0 is 5 under and leaves 2.6, giving 2.4. The limits themselves stay put.
TEST_P(CameraPitchLimits, OvershootIsDrawnBackByNearlyHalfEachFrame) {
  control->swipeRotate = GetParam().swipeRotate;
  control->y = GetParam().pitch;
  Frames(1);
  EXPECT_NEAR(control->y, GetParam().after, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPitchLimits,
                         ::testing::Values(PitchCase{"AboveTop", 47, true, 42.2f},
                                           PitchCase{"AtTop", 37, true, 37},
                                           PitchCase{"Between", 20, true, 20},
                                           PitchCase{"AtBottom", 5, true, 5},
                                           PitchCase{"BelowBottom", 0, true, 2.4f},
                                           // Before the run starts the pitch is the zoom's alone.
                                           PitchCase{"IntroAboveTop", 45, false, 45},
                                           PitchCase{"IntroBelowBottom", -3, false, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ViewCase {
  const char* name;
  float pitch;
  float fieldOfView;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class CameraFieldOfView : public LevelCameraTest, public ::testing::WithParamInterface<ViewCase> {};

// The view is 70 + (pitch - 5) / 4, so 21 gives 74. The last case relies on swipeRotate being off:
// with the pull-back, 45 would become 41.16 first and the view 79.04 instead of 80.
TEST_P(CameraFieldOfView, WidensAQuarterDegreePerDegreeOfPitch) {
  control->y = GetParam().pitch;
  Frames(1);
  EXPECT_NEAR(camera->fieldOfView, GetParam().fieldOfView, tolerance);
  EXPECT_NEAR(control->fov, GetParam().fieldOfView, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFieldOfView,
                         ::testing::Values(ViewCase{"LowestPitch", 5, 70}, ViewCase{"Middle", 21, 74},
                                           ViewCase{"HighestPitch", 37, 78}, ViewCase{"IntroStart", 45, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::testing
