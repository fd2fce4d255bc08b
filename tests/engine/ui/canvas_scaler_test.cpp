/*
 * Tests how the interface is scaled to the screen, first as a pure calculation and then on a live
 * canvas. The calculation cases feed screen, reference size and match value to the scaling
 * function. The canvas cases set the screen size, run a frame and check that the canvas, measured
 * in its own units, still covers the whole screen in pixels. A last test changes the screen size
 * after the first layout.
 */
#include "engine/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "ui_fixture.h"

namespace qv::testing {
namespace {

struct ScaleCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold only letters,
  // digits and underscores.
  const char* name;
  Vec2 screen;
  Vec2 reference;
  float match;
  float scale;
};

class ScaleWithScreenSizeTest : public ::testing::TestWithParam<ScaleCase> {};

// The scale is the width ratio to the power (1 - match) times the height ratio to the power match.
// For 2340x1080 at 0.5 that is the square root of 1.21875 * 1, or 1.10397.
TEST_P(ScaleWithScreenSizeTest, BlendsWidthAndHeightRatiosInLogSpace) {
  const ScaleCase& c = GetParam();
  EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(c.screen, c.reference, c.match), c.scale, 1e-4f);
}

// The expected scales below hold only while this is 1920 by 1080.
const Vec2 reference = CanvasScaler::referenceCanvas;

// A match of 0 follows the width alone and 1 the height alone. In the last case a match of 7
// counts as 1 and gives the height ratio 1; unclamped it would give 2^-6.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleWithScreenSizeTest,
    ::testing::Values(ScaleCase{"ReferenceScreen", {1920, 1080}, reference, 0.5f, 1},
                      ScaleCase{"DoubleSize", {3840, 2160}, reference, 0.3f, 2},
                      ScaleCase{"HalfSize", {960, 540}, reference, 1, 0.5f},
                      ScaleCase{"WidePhoneMatchingHeight", {2340, 1080}, reference, 1, 1},
                      ScaleCase{"WidePhoneMatchingWidth", {2340, 1080}, reference, 0, 1.21875f},
                      ScaleCase{"WidePhoneHalfway", {2340, 1080}, reference, 0.5f, 1.103970f},
                      // Twice as wide and half as tall cancel out halfway.
                      ScaleCase{"OppositeRatiosCancel", {3840, 540}, reference, 0.5f, 1},
                      ScaleCase{"JoystickCanvasOnFullHd", {1920, 1080}, {1280, 720}, 0, 1.5f},
                      ScaleCase{"MatchOutsideRangeIsClamped", {3840, 1080}, reference, 7, 1}),
    [](const auto& info) { return info.param.name; });

struct CanvasCase {
  const char* name;
  Vec2 screen;
  bool joystick;
  // The screen size divided by the scale. The plain scaler keeps the height: 1536 / 1080 is
  // 1.4222, and 2048 / 1.4222 is 1440. The joystick scaler keeps a width of 1280, so 2340x1080
  // gives a height of 590.77.
  Vec2 canvasSize;
};

class CanvasSizeTest : public UiTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasSizeTest, RootCanvasCoversTheScreenInCanvasUnits) {
  const CanvasCase& c = GetParam();
  Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  GameObject& root = engine->CreateObject("Scaled", nullptr, std::make_unique<RectTransform>());
  if (c.joystick) {
    CanvasScaler::AddJoystickScaler(root);
  } else {
    root.AddComponent<CanvasScaler>();
  }
  auto* scaled = root.AddComponent<Canvas>();
  // The canvas takes its size and scale during a frame, so one has to pass before they are read.
  RunFrames(1);
  EXPECT_NEAR(scaled->size().x, c.canvasSize.x, 1e-3f);
  EXPECT_NEAR(scaled->size().y, c.canvasSize.y, 1e-3f);
  const Rect onScreen = scaled->rectTransform().ScreenRect();
  EXPECT_NEAR(onScreen.x, 0, 1e-3f);
  EXPECT_NEAR(onScreen.y, 0, 1e-3f);
  EXPECT_NEAR(onScreen.width, c.screen.x, 1e-2f);
  EXPECT_NEAR(onScreen.height, c.screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasSizeTest,
    ::testing::Values(CanvasCase{"FullHd", {1920, 1080}, false, {1920, 1080}},
                      CanvasCase{"WidePhoneKeepsTheHeight", {2340, 1080}, false, {2340, 1080}},
                      CanvasCase{"TabletKeepsTheHeight", {2048, 1536}, false, {1440, 1080}},
                      CanvasCase{"JoystickOnFullHd", {1920, 1080}, true, {1280, 720}},
                      CanvasCase{"JoystickOnWidePhone", {2340, 1080}, true, {1280, 590.7692f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiTest, CanvasFollowsAScreenResizeAtTheNextFrame) {
  auto* root = canvas->GetComponent<Canvas>();
  GameObject& corner = MakeElement("corner", *canvas, {0, 0}, {100, 100});
  RectOf(corner).SetAnchors({1, 1}, {1, 1});
  RectOf(corner).SetPivot({1, 1});
  // Lays the canvas out at the first size, so that the next frame has a real change to pick up.
  RunFrames(1);
  Screen::SetSize(3840, 2160);
  RunFrames(1);
  EXPECT_FLOAT_EQ(root->scaleFactor(), 2);
  // The 100-unit square covers 200 pixels at scale 2. Pinned to the top-right corner, it starts at
  // 3840 - 200 and 2160 - 200.
  EXPECT_EQ(RectOf(corner).ScreenRect(), (Rect{3640, 1960, 200, 200}));
}

}  // namespace
}  // namespace qv::testing
