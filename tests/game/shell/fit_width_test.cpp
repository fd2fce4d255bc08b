// An element that fits across a full-screen rectangle with its sides kept
// free: its own size where there is room, smaller on a narrow screen, never
// larger, and following the screen when the window changes.

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/fit_width.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct FitCase {
  int screenWidth, screenHeight;
  float scale;  // expected
};

class FitWidthTest : public EngineTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitWidthTest, TheElementShrinksOnlyWhereTheScreenIsTooNarrow) {
  engine->AddSystem<InputSystem>(*engine);
  // It lays the canvases out on the screen each frame.
  engine->AddSystem<EventSystem>(*engine);
  Screen::SetSize(1920, 1080);
  GameObject& canvas = engine->CreateObject("canvas", nullptr, std::make_unique<RectTransform>());
  canvas.AddComponent<CanvasScaler>();  // 1080 units tall on every screen
  canvas.AddComponent<Canvas>();
  GameObject& room = engine->CreateObject("room", &canvas.transform(), std::make_unique<RectTransform>());
  auto& roomRect = dynamic_cast<RectTransform&>(room.transform());
  roomRect.SetAnchors({0, 0}, {1, 1});
  roomRect.SetSizeDelta({0, 0});
  GameObject& logo = engine->CreateObject("logo", &room.transform(), std::make_unique<RectTransform>());
  auto* fit = logo.AddComponent<FitWidth>();
  fit->room = &roomRect;
  fit->keepFree = 200;
  fit->width = 1200;
  RunFrames(2);
  EXPECT_FLOAT_EQ(logo.transform().localScale().x, 1);

  Screen::SetSize(GetParam().screenWidth, GetParam().screenHeight);
  RunFrames(2);
  EXPECT_NEAR(logo.transform().localScale().x, GetParam().scale, 1e-3f);
  EXPECT_NEAR(logo.transform().localScale().y, GetParam().scale, 1e-3f);
}

// Canvas widths: 1440 at 4:3, 1350 at 5:4, 1920 at 16:9, 2560 at 21:9.
INSTANTIATE_TEST_SUITE_P(Screens, FitWidthTest,
                         ::testing::Values(FitCase{800, 600, (1440 - 400) / 1200.0f},
                                           FitCase{1280, 1024, (1350 - 400) / 1200.0f}, FitCase{1920, 1080, 1},
                                           FitCase{3840, 2160, 1}, FitCase{2560, 1080, 1}));

TEST(FitWidthScale, IsTheRoomLeftOverTheWidthAtMostOne) {
  EXPECT_FLOAT_EQ(FitWidth::ScaleFor(1000, 1440, 220), 1);
  EXPECT_FLOAT_EQ(FitWidth::ScaleFor(1000, 1440, 320), 0.8f);
  EXPECT_FLOAT_EQ(FitWidth::ScaleFor(1000, 300, 200), 0);
  EXPECT_FLOAT_EQ(FitWidth::ScaleFor(0, 1440, 200), 1);
}

}  // namespace
}  // namespace qv::testing
