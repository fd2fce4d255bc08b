// What each graphics level switches on a camera and in the engine, and the
// safe area fitting of an interface container.

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/screen_safe_area.h"
#include "quality_fixture.h"

namespace qv::testing {
namespace {

class GraphicsLevelTest : public QualityTest {};

TEST_F(GraphicsLevelTest, EachLevelSwitchesItsRowOfEffectsAndPreset) {
  const struct {
    int level;
    bool inLevelScene;
    Effects effects;
    bool reduced;
  } cases[] = {
      {1, false, {false, false, true, 0}, true}, {2, false, {false, false, true, 0}, false},
      {3, false, {true, false, true, 0}, false}, {4, false, {true, true, true, 0}, false},
      {4, true, {true, true, true, 1}, false},   {1, true, {false, false, true, 0}, true},
  };
  // One camera goes through all the rows, so a row must also switch off what the row before it
  // left on. Level 1 comes last, straight after level 4 in a level, and has to take the first two
  // effects and the last value back down.
  GameObject& camera = MakeCamera();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "level " << c.level << (c.inLevelScene ? " in a level" : " in the menu"));
    GraphicsLevel::ApplyEffects(&camera, c.level, c.inLevelScene);
    EXPECT_EQ(EffectsOn(camera), c.effects);
    EXPECT_EQ(GraphicsLevel::Row(c.level, c.inLevelScene).reducedResolution, c.reduced);
  }
}

TEST_F(GraphicsLevelTest, ALevelOutsideOneToFourChangesNothing) {
  GameObject& camera = MakeCamera();
  // Starting from the fullest row makes a wrongly applied one visible. Even if 5 were clamped to
  // 4, the false passed for the scene would turn the last value from 1 to 0.
  GraphicsLevel::ApplyEffects(&camera, 4, true);
  const Effects before = EffectsOn(camera);
  for (int level : {0, 5, -1}) GraphicsLevel::ApplyEffects(&camera, level, false);
  EXPECT_EQ(EffectsOn(camera), before);
}

TEST_F(GraphicsLevelTest, TheReducedResolutionIsEachSideOverOnePointFiveRounded) {
  EXPECT_EQ(GraphicsLevel::Reduced({1080, 2340}), (Resolution{720, 1560}));
  EXPECT_EQ(GraphicsLevel::Reduced({1920, 1080}), (Resolution{1280, 720}));
  // 1001 / 1.5 is 667.33 and 1000 / 1.5 is 666.67, so both sides give 667. Cutting off the
  // fraction would make the second one 666.
  EXPECT_EQ(GraphicsLevel::Reduced({1001, 1000}), (Resolution{667, 667}));
}

TEST_F(GraphicsLevelTest, OnlyLevelOneDrawsAtTheReducedResolution) {
  GraphicsLevel::ApplyResolution(1, {1920, 1080});
  EXPECT_EQ(graphics->resolutionWidth(), 1280);
  EXPECT_EQ(graphics->resolutionHeight(), 720);
  // Level 2 runs after level 1 on purpose: the zeros show that the 1280 by 720 set before was
  // taken back.
  GraphicsLevel::ApplyResolution(2, {1920, 1080});
  EXPECT_EQ(graphics->resolutionWidth(), 0);
  EXPECT_EQ(graphics->resolutionHeight(), 0);
}

class SafeAreaTest : public QualityTest {
 protected:
  // A container whose anchors start somewhere else, so that fitting shows.
  RectTransform& Container() {
    GameObject& object = engine->CreateObject("interface", nullptr, std::make_unique<RectTransform>());
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetAnchors({0.3f, 0.3f}, {0.4f, 0.4f});
    return rect;
  }
  ScreenSafeArea& Fit(RectTransform& container) {
    GameObject& holder = engine->CreateObject("safeArea");
    // The holder stays inactive until rectSafeArea is set, because the fitting happens during
    // activation and needs its container by then. The tests therefore check the anchors without
    // running a frame.
    holder.SetActive(false);
    auto* fit = holder.AddComponent<ScreenSafeArea>();
    fit->rectSafeArea = &container;
    holder.SetActive(true);
    return *fit;
  }
};

TEST_F(SafeAreaTest, AScreenWithoutANotchGetsTheFullAnchors) {
  RectTransform& container = Container();
  ScreenSafeArea& fit = Fit(container);
  EXPECT_EQ(container.anchorMin(), Vec2(0, 0));
  EXPECT_EQ(container.anchorMax(), Vec2(1, 1));
  EXPECT_EQ(fit.lastSafeArea, (Rect{0, 0, 1920, 1080}));
}

TEST_F(SafeAreaTest, ANotchedScreenFitsTheContainerToTheSafeAreaAsFractions) {
  // The screen must be set up before Fit(), which reads it once. The left edge is 120 / 2400 =
  // 0.05, the right edge (120 + 2160) / 2400 = 0.95, and the top 1040 / 1080.
  Screen::SetSize(2400, 1080);
  Screen::SetSafeArea({120, 0, 2160, 1040});
  RectTransform& container = Container();
  Fit(container);
  EXPECT_NEAR(container.anchorMin().x, 0.05f, 1e-6);
  EXPECT_NEAR(container.anchorMin().y, 0, 1e-6);
  EXPECT_NEAR(container.anchorMax().x, 0.95f, 1e-6);
  EXPECT_NEAR(container.anchorMax().y, 1040.0f / 1080, 1e-6);
}

TEST_F(SafeAreaTest, ALaterChangeOfTheSafeAreaIsNotFollowed) {
  RectTransform& container = Container();
  Fit(container);
  // If this were followed, the left anchor would move to 100 / 1920, about 0.05.
  Screen::SetSafeArea({100, 0, 1720, 1080});
  RunFrames(3);
  EXPECT_EQ(container.anchorMin(), Vec2(0, 0));
}

}  // namespace
}  // namespace qv::testing
