/*
 * Plays finger presses, drags and releases into the fixture's input and checks what comes out of
 * the joystick and the swipe area. A press fixes the point from which drags are measured, a move
 * turns the distance from it into an output vector and a knob position, and a release returns both
 * to rest. The screen width is set before the drag because the same pixels give a different output
 * at another width.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "camera_fixture.h"

namespace qv::testing {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct DragCase {
  const char* name;
  float screenWidth;  // pixels, as the settings applied it
  float baseWidth;    // interface units
  // Multiplies the knob's travel only: knob = output × baseWidth / 2 × handleLimit, as in 0.5 ×
  // 100 × 2 = 100.
  float handleLimit;
  Vec2 drag;          // pixels from where the finger went down
  // Drag × 1280 / screenWidth gives units, which are divided by half of baseWidth and cut to
  // length 1: 150 px at 1920 are 100 units, and 100 / 100 is 1.
  Vec2 output;
  Vec2 knob;          // anchored position of the knob
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class JoystickDrag : public LevelCameraTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, OutputAndKnobFollowTheDrag) {
  const DragCase& c = GetParam();
  joystick->SetScreenResolution(c.screenWidth);
  joystick->handleLimit = c.handleLimit;
  Background().SetSizeDelta({c.baseWidth, c.baseWidth});

  Press(0, stickPoint);
  Move(0, stickPoint + c.drag);

  ExpectNear(joystick->inputVector, c.output);
  EXPECT_FLOAT_EQ(joystick->Horizontal(), joystick->inputVector.x);
  EXPECT_FLOAT_EQ(joystick->Vertical(), joystick->inputVector.y);
  ExpectNear(Knob().anchoredPosition(), c.knob, 1e-3f);
}

// WiderBase stays uncut since (0.5, 0.5) has length 0.71. GoogleTest needs the case names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDrag,
    ::testing::Values(
        // Linear up to the base's radius: 50 of 100 units is half deflection.
        DragCase{"HalfwayToTheRim", 1280, 200, 1, {50, 0}, {0.5f, 0}, {50, 0}},
        DragCase{"OnTheRim", 1280, 200, 1, {0, -100}, {0, -1}, {0, -100}},
        // Beyond the rim the direction is kept at length 1.
        DragCase{"BeyondTheRimKeepsDirection", 1280, 200, 1, {300, 400}, {0.6f, 0.8f}, {60, 80}},
        // 1920 px wide: 150 px are 100 units, 75 px are 50 units.
        DragCase{"WideScreenFullDeflection", 1920, 200, 1, {150, 0}, {1, 0}, {100, 0}},
        DragCase{"WideScreenHalfDeflection", 1920, 200, 1, {0, 75}, {0, 0.5f}, {0, 50}},
        DragCase{"NarrowScreenScalesUp", 640, 200, 1, {-25, 0}, {-0.5f, 0}, {-50, 0}},
        DragCase{"WiderBase", 1280, 400, 1, {100, 100}, {0.5f, 0.5f}, {100, 100}},
        // The knob may travel to the full base width while the output stops at 1.
        DragCase{"HandleLimitTwoDoublesTheKnob", 1280, 200, 2, {400, 0}, {1, 0}, {200, 0}},
        DragCase{"HandleLimitTwoInside", 1280, 200, 2, {50, 0}, {0.5f, 0}, {100, 0}},
        DragCase{"HandleLimitZeroKeepsKnobCentred", 1280, 200, 0, {80, 0}, {0.8f, 0}, {0, 0}},
        // Without a screen width there is no scale: nothing comes out.
        DragCase{"ScreenWidthZeroGivesZero", 0, 200, 1, {150, 90}, {0, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(LevelCameraTest, PressMovesTheBaseUnderTheFingerAndShrinksTheZone) {
  Press(0, stickPoint);

  EXPECT_EQ(Zone().sizeDelta(), Vec2(0, 0));
  ExpectNear(Vec2(Background().position()), stickPoint);
  ExpectNear(Knob().anchoredPosition(), {0, 0});
  EXPECT_EQ(joystick->joystickCenter, stickPoint);
  // A press without any drag leaves the output at rest.
  EXPECT_EQ(joystick->inputVector, Vec2(0, 0));
}

TEST_F(LevelCameraTest, ReleasePutsTheJoystickBackAtRest) {
  Press(0, stickPoint);
  Move(0, stickPoint + Vec2{60, 30});
  // Without a deflection to undo, the checks after the release would prove nothing.
  ASSERT_NE(joystick->inputVector, Vec2(0, 0));

  // Released where the last move ended, so only the release itself can change the output.
  Release(0, stickPoint + Vec2{60, 30});

  EXPECT_EQ(joystick->inputVector, Vec2(0, 0));
  ExpectNear(Knob().anchoredPosition(), {0, 0});
  ExpectNear(Background().anchoredPosition(), Joystick::restPosition);
  EXPECT_EQ(Zone().sizeDelta(), Joystick::idleZoneSize);
}

TEST_F(LevelCameraTest, ResetWhileHeldWaitsForTheNextDragWhichMeasuresFromTheFirstPress) {
  joystick->SetScreenResolution(1280);
  Press(0, stickPoint);
  Move(0, stickPoint + Vec2{50, 0});

  // The finger stays down, so the three still frames must not bring the old deflection back.
  joystick->ResetJoystick();
  Frames(3);
  EXPECT_EQ(joystick->inputVector, Vec2(0, 0));
  EXPECT_EQ(Zone().sizeDelta(), Joystick::idleZoneSize);

  // The reset keeps the origin of the press: measured from the last drag point (50, 0) instead, x
  // would come out as -0.5.
  Move(0, stickPoint + Vec2{0, 50});
  ExpectNear(joystick->inputVector, {0, 0.5f});
}

TEST_F(LevelCameraTest, TheBallControllerFindsTheJoystickAxesOnItsObject) {
  joystick->SetScreenResolution(1280);
  Press(0, stickPoint);
  Move(0, stickPoint + Vec2{0, 100});

  const auto* axes = joystick->gameObject().GetComponent<JoystickAxes>();
  // Asserted, not expected, because the pointer is used right below.
  ASSERT_NE(axes, nullptr);
  EXPECT_FLOAT_EQ(axes->Vertical(), 1);
  EXPECT_FLOAT_EQ(axes->Horizontal(), 0);
}

TEST_F(LevelCameraTest, SwipeAreaHandsItsFingerToTheCameraAndLetsGoOnRelease) {
  // Finger 3 instead of 0, so an id left at zero cannot pass for one handed over.
  Press(3, swipePoint);
  EXPECT_EQ(swipeArea->touchId, 3);
  EXPECT_EQ(control->touchedId, 3);
  EXPECT_TRUE(control->swipeTouch);
  EXPECT_EQ(control->oldInputPosition, swipePoint);

  Release(3, swipePoint);
  EXPECT_FALSE(control->swipeTouch);
}

struct FingersCase {
  bool multiTouch;
  bool swipeSeen;
};

class JoystickWithSwipe : public LevelCameraTest, public ::testing::WithParamInterface<FingersCase> {};

TEST_P(JoystickWithSwipe, BothFingersAreSeenOnlyWithMultiTouch) {
  input.SetMultiTouchEnabled(GetParam().multiTouch);
  joystick->SetScreenResolution(1280);

  // The stick's finger goes down first, so without multi-touch the swipe finger is the one dropped
  // and the stick still reaches 1 in both cases.
  Press(0, stickPoint);
  Press(1, swipePoint);
  Move(0, stickPoint + Vec2{100, 0});

  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1);
  EXPECT_EQ(control->swipeTouch, GetParam().swipeSeen);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickWithSwipe,
                         ::testing::Values(FingersCase{true, true}, FingersCase{false, false}),
                         [](const ::testing::TestParamInfo<FingersCase>& info) {
                           return std::string(info.param.multiTouch ? "MultiTouchOn" : "MultiTouchOff");
                         });

}  // namespace
}  // namespace qv::testing
