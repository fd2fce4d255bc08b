// Keys and a gamepad as the game sees them: the virtual tilt that the arrows
// steer, Escape and B as the back key, and everything let go with the focus.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

class KeysTest : public EngineTest {
 protected:
  KeysTest() : input(engine->AddSystem<InputSystem>(*engine)) {}
  // Degrees of roll the device shows now.
  float Roll() const { return input.virtualTilt().roll(); }
  InputSystem& input;
};

TEST_F(KeysTest, AHeldArrowEasesTheDeviceToTheModerateAngleAtASteadyRateAndBackWhenLetGo) {
  const float rampSeconds = VirtualTilt::rampSeconds;
  input.scripted().KeyDown(Key::Right);
  RunFrames(1);
  const float firstFrame = Roll();
  EXPECT_NEAR(firstFrame, VirtualTilt::degreesPerSecond * frameLength, 1e-3f);
  // Half way through the ramp: half the angle, within a frame.
  RunSeconds(rampSeconds / 2 - frameLength);
  EXPECT_NEAR(Roll(), VirtualTilt::moderateDegrees / 2, VirtualTilt::degreesPerSecond * frameLength);
  RunSeconds(rampSeconds);
  EXPECT_FLOAT_EQ(Roll(), VirtualTilt::moderateDegrees);
  // The accelerometer reads the tilted device: gravity towards +x.
  EXPECT_NEAR(input.acceleration().x, std::sin(VirtualTilt::moderateDegrees * Deg2Rad), 1e-5f);
  EXPECT_NEAR(Input::acceleration().z, -std::cos(VirtualTilt::moderateDegrees * Deg2Rad), 1e-5f);
  input.scripted().KeyUp(Key::Right);
  RunFrames(1);
  EXPECT_LT(Roll(), VirtualTilt::moderateDegrees);
  EXPECT_GT(Roll(), 0);  // on its way back, not there at once
  RunSeconds(rampSeconds + frameLength);
  EXPECT_TRUE(input.virtualTilt().atRest());
  EXPECT_EQ(input.acceleration(), InputSystem::restingAcceleration);
}

TEST_F(KeysTest, ATapIsANudgeAndShiftGivesTheFullAngle) {
  input.scripted().KeyDown(Key::A);
  RunFrames(3);
  input.scripted().KeyUp(Key::A);
  RunFrames(1);
  const float nudge = -Roll();
  EXPECT_GT(nudge, 0);
  EXPECT_LT(nudge, VirtualTilt::moderateDegrees / 2);
  RunSeconds(1);
  input.scripted().KeyDown(Key::Shift);
  input.scripted().KeyDown(Key::Up);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(input.virtualTilt().pitch(), VirtualTilt::fullDegrees);
  EXPECT_NEAR(input.virtualTilt().Steering().y, 1, 1e-6f);
  // Shift leans further in the same short time.
  input.scripted().KeyUp(Key::Shift);
  input.scripted().KeyUp(Key::Up);
  RunSeconds(1);
  input.scripted().KeyDown(Key::Shift);
  input.scripted().KeyDown(Key::Up);
  RunSeconds(VirtualTilt::rampSeconds + frameLength);
  EXPECT_FLOAT_EQ(input.virtualTilt().pitch(), VirtualTilt::fullDegrees);
  input.scripted().KeyUp(Key::Shift);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(input.virtualTilt().pitch(), VirtualTilt::moderateDegrees);
}

TEST_F(KeysTest, AtRestTheSensorsReadingIsTheAccelerationAndAHeldKeyStandsInForIt) {
  const Vec3 held{0.3f, 0, -0.95f};
  input.scripted().Tilt(held);
  RunFrames(1);
  EXPECT_EQ(input.acceleration(), held);
  input.scripted().KeyDown(Key::Down);
  RunFrames(2);
  EXPECT_LT(input.acceleration().y, 0);
  EXPECT_EQ(input.acceleration().x, 0);
  input.scripted().KeyUp(Key::Down);
  RunSeconds(1);
  EXPECT_EQ(input.acceleration(), held);
}

TEST_F(KeysTest, EscapeAndTheGamepadsBAreTheBackKeyRepeatsIncludedOnlyAsPresses) {
  input.scripted().KeyDown(Key::Escape);
  RunFrames(1);
  EXPECT_TRUE(Input::backPressed());
  input.scripted().KeyDown(Key::Escape, true);
  RunFrames(1);
  EXPECT_FALSE(Input::backPressed());
  EXPECT_EQ(input.keysPressed(), std::vector<Key>{Key::Escape});
  input.scripted().KeyUp(Key::Escape);
  RunFrames(1);
  EXPECT_TRUE(Input::backReleased());
  input.scripted().PadButtonDown(PadButton::B);
  input.scripted().PadButtonUp(PadButton::B);
  RunFrames(1);
  EXPECT_TRUE(Input::backPressed());
  EXPECT_TRUE(Input::backReleased());
  input.scripted().PadButtonDown(PadButton::A);
  RunFrames(1);
  EXPECT_FALSE(Input::backPressed());
  EXPECT_EQ(input.padButtonsPressed(), std::vector<PadButton>{PadButton::A});
}

TEST_F(KeysTest, TheStickTiltsInProportionBeyondItsDeadZoneAtOnce) {
  input.scripted().MovePadAxis(PadAxis::LeftX, 0.1f);
  RunFrames(1);
  EXPECT_TRUE(input.virtualTilt().atRest());
  input.scripted().MovePadAxis(PadAxis::LeftX, -1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Roll(), -VirtualTilt::fullDegrees);
  // Half way from the dead zone's edge to the rim is half the full angle;
  // the side the stick left eases back as a key let go does.
  input.scripted().MovePadAxis(PadAxis::LeftX, 0);
  input.scripted().MovePadAxis(PadAxis::LeftY, 0.575f);
  RunFrames(1);
  EXPECT_NEAR(input.virtualTilt().pitch(), VirtualTilt::fullDegrees / 2, 1e-4f);
  EXPECT_NEAR(Roll(), -VirtualTilt::fullDegrees + VirtualTilt::degreesPerSecond * frameLength, 1e-3f);
  EXPECT_EQ(input.padStick(), Vec2(0, 0.575f));
}

TEST_F(KeysTest, LosingFocusLetsGoOfEveryKeyButtonAndTheStick) {
  input.scripted().KeyDown(Key::Left);
  input.scripted().KeyDown(Key::Escape);
  input.scripted().PadButtonDown(PadButton::DPadUp);
  input.scripted().MovePadAxis(PadAxis::LeftY, 1);
  RunFrames(1);
  input.scripted().Focus(false);
  RunFrames(1);
  EXPECT_FALSE(input.KeyHeld(Key::Left));
  EXPECT_FALSE(input.PadButtonHeld(PadButton::DPadUp));
  EXPECT_EQ(input.padStick(), Vec2(0, 0));
  EXPECT_TRUE(Input::backReleased());  // a back key held never stays down
  RunSeconds(1);
  EXPECT_TRUE(input.virtualTilt().atRest());
}

}  // namespace
}  // namespace qv::testing
