// Every label of every button keeps a margin inside its button, on every
// screen and panel a player opens, at every supported window size from
// 800 × 600 to 4K: the text as it is laid out and drawn (measured with the
// real font), against the button's rectangle on the screen. On the main menu
// the title logo stays clear of the bars beside it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/gameplay.h"
#include "game/core/pref_keys.h"
#include "game/core/start_gameplay.h"
#include "game/menus/balls.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/android_back.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct WindowSize {
  int width, height;
};

std::string SizeName(const ::testing::TestParamInfo<WindowSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Text keeps this share of its button's height free on each side, and from
// the button's icon.
constexpr float sideMargin = 0.15f;
constexpr float endMargin = 0.08f;
// Rounding of the layout, in pixels.
constexpr float slack = 0.5f;
// A label set smaller to fit keeps at least this share of its size.
constexpr float minimumShare = 0.7f;

// The text block as drawn, in screen pixels.
Rect DrawnText(const Text& text) {
  const TextLayout layout = text.LayoutInRect();
  const auto& rect = dynamic_cast<const RectTransform&>(text.transform());
  const Rect box = rect.rect();
  const Vec3 topLeft = rect.TransformPoint({box.x + layout.position.x, box.y + box.height - layout.position.y, 0});
  const Vec3 bottomRight = rect.TransformPoint(
      {box.x + layout.position.x + layout.size.x, box.y + box.height - layout.position.y - layout.size.y, 0});
  return {std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y), std::abs(bottomRight.x - topLeft.x),
          std::abs(topLeft.y - bottomRight.y)};
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* up = object.transform().parent(); up; up = up->parent()) {
    path = up->gameObject().name() + "/" + path;
  }
  return path;
}

bool Intersect(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ScreenLabels : public EngineTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  ScreenLabels() {
    char folder[] = "/tmp/qv-labels-XXXXXX";
    dataFolder = mkdtemp(folder);
    engine->AddSystem<PlatformSystem>(dataFolder, "test").launchBrowser = false;
    engine->AddSystem<PrefSystem>();
    input = &engine->AddSystem<InputSystem>(*engine);
    events = &engine->AddSystem<EventSystem>(*engine);
    engine->AddSystem<PhysicsWorld>();
    InstallAudio(*engine, AudioOutput::Silent);
    // The window the game starts in.
    Screen::SetSize(GetParam().width, GetParam().height);
    engine->SetSceneCatalog(MakeGameScenes());
  }
  ~ScreenLabels() override {
    engine.reset();
    std::error_code error;
    std::filesystem::remove_all(dataFolder, error);
  }

  // A player who has played through both episodes, with coins to spend.
  static void Veteran() {
    pref::firstStart.Set(1);
    pref::soundDefaultsWritten.Set("launched");
    pref::privacyConsent.Set(1);
    pref::controlSelect.Set(1);
    pref::coins.Set(5000);
    for (int level = 1; level <= pref::levelCount; ++level) Prefs::SetInt(pref::LevelProgressKey(level), 3);
  }

  // Every button in the scene that a player can see now (under `within`,
  // when named), checked where it is drawn; `where` names the screen in the
  // failures.
  void CheckButtons(const std::string& where, const std::string& within = {}) {
    events->UpdateLayout();
    ++stops;
    const Transform* root = within.empty() ? nullptr : &Named(within).transform();
    for (Button* button : engine->FindObjectsOfType<Button>()) {
      const GameObject& object = button->gameObject();
      if (!object.activeInHierarchy()) continue;
      if (root && !object.transform().IsDescendantOf(root)) continue;
      const auto& rect = dynamic_cast<const RectTransform&>(object.transform());
      const Rect area = rect.ScreenRect();
      if (!Intersect(area, {0, 0, Screen::size().x, Screen::size().y})) continue;
      // A button a player can reach lies wholly on the screen.
      const std::string placed = where + ": " + PathOf(object);
      EXPECT_GE(area.x, -slack) << placed << " leaves the screen on the left";
      EXPECT_GE(area.y, -slack) << placed << " leaves the screen at the bottom";
      EXPECT_LE(area.x + area.width, Screen::size().x + slack) << placed << " leaves the screen on the right";
      EXPECT_LE(area.y + area.height, Screen::size().y + slack) << placed << " leaves the screen at the top";
      const float side = sideMargin * area.height, end = endMargin * area.height;
      Rect icon{};
      for (const Transform* child : object.transform().children()) {
        if (child->gameObject().name() == "icon" && child->gameObject().activeInHierarchy())
          icon = dynamic_cast<const RectTransform&>(*child).ScreenRect();
      }
      for (const Text* label : object.GetComponentsInChildren<Text>()) {
        if (label->text.empty() || !label->gameObject().activeInHierarchy()) continue;
        const Rect drawn = DrawnText(*label);
        ++labels;
        const std::string who = where + ": \"" + label->text + "\" on " + PathOf(object);
        EXPECT_GE(drawn.x - area.x, side - slack) << who << " runs to its button's left edge";
        EXPECT_GE(area.x + area.width - (drawn.x + drawn.width), side - slack)
            << who << " runs to its button's right edge";
        EXPECT_GE(drawn.y - area.y, end - slack) << who << " runs to its button's bottom";
        EXPECT_GE(area.y + area.height - (drawn.y + drawn.height), end - slack) << who << " runs to its button's top";
        if (icon.width > 0) {
          const bool clear = drawn.x >= icon.x + icon.width + end - slack || drawn.x + drawn.width + end <= icon.x + slack;
          EXPECT_TRUE(clear) << who << " runs into its icon";
        }
        // Made to fit, but still readable: not shrunk to a speck.
        const float natural = label->PreferredSize().y * label->transform().lossyScale().y;
        EXPECT_GE(drawn.height, minimumShare * natural) << who << " is set too small to read";
      }
    }
  }

  GameObject& Named(const std::string& name) {
    for (GameObject* object : engine->LiveObjects()) {
      if (object->name() == name && object->activeInHierarchy()) return *object;
    }
    ADD_FAILURE() << "no shown object " << name;
    throw std::runtime_error("no shown object " + name);
  }
  // The button is pressed and let go where it is drawn, as a finger would.
  void Tap(const std::string& name, double settle = 1.5) {
    events->UpdateLayout();
    const Vec2 at{dynamic_cast<RectTransform&>(Named(name).transform()).WorldCenter()};
    input->scripted().TouchDown(0, at);
    RunFrames(1);
    input->scripted().TouchUp(0, at);
    RunFrames(1);
    RunSeconds(settle);
  }
  void Back(double settle = 1.5) {
    input->scripted().Back();
    RunFrames(1);
    RunSeconds(settle);
  }
  void Load(const std::string& scene, double settle) {
    ASSERT_TRUE(engine->LoadSceneNow(scene)) << engine->lastSceneError();
    RunSeconds(settle);
  }

  std::filesystem::path dataFolder;
  InputSystem* input = nullptr;
  EventSystem* events = nullptr;
  int stops = 0;
  int labels = 0;
};

TEST_P(ScreenLabels, EveryMenuScreenKeepsItsLabelsInsideTheirButtons) {
  Veteran();
  Load("Menu", 3);
  CheckButtons("main menu");
  // The logo clear of the coins on its left and the buttons on its right.
  const Rect logo = dynamic_cast<RectTransform&>(Named("titleArt").transform()).ScreenRect();
  for (const char* bar : {"statusBar", "sideBar"}) {
    EXPECT_FALSE(Intersect(logo, dynamic_cast<RectTransform&>(Named(bar).transform()).ScreenRect()))
        << "the title logo runs under " << bar;
  }

  Tap("Play");
  CheckButtons("level selection");
  Tap("buttonEpisode1");
  CheckButtons("level selection, first page");
  Tap("Next");
  CheckButtons("level selection, second page");
  Tap("buttonEpisode2");
  CheckButtons("level selection, canyon");
  Back();

  Tap("Balls");
  for (int ball = 0; ball < 12; ++ball) {
    CheckButtons("ball collection, ball " + std::to_string(ball));
    Tap("Next", 0.6);
  }
  Back();
  Tap("Statistic");
  CheckButtons("statistics");
  Back();
  Tap("Settings");
  CheckButtons("settings");
  Tap("Control", 0.3);
  CheckButtons("settings, the other control");
  Back();
  Tap("Info");
  CheckButtons("about");
  Tap("OpenWithdrawConsent");
  CheckButtons("about, withdrawing consent");
  Back();
  Back();
  Back();
  CheckButtons("exit box");
  EXPECT_GE(stops, 20);
}

TEST_P(ScreenLabels, EveryLevelPanelKeepsItsLabelsInsideTheirButtons) {
  Veteran();
  pref::controlSelect.Set(0);
  Load("Level_1", 4);
  CheckButtons("control choice");
  Tap("TapSkipControl", 2.5);
  CheckButtons("start screen");
  Tap("TapToStart", 2.5);
  CheckButtons("play");
  Tap("Pause", 1);
  CheckButtons("pause");
  Tap("Settings", 1);
  // The pause panel waits above it, its foot at the screen's top edge.
  CheckButtons("settings in the level", "settings");
  Back(1);
  Back(2.5);
  // Put on the finish line, the run ends on the finish panel.
  GameObject& ball = Named("playerBall");
  ball.transform().SetPosition(Named("finishTrigger").transform().position());
  RunSeconds(6);
  ASSERT_TRUE(Named("finish").activeInHierarchy());
  CheckButtons("finish");
  EXPECT_GE(stops, 6);
  EXPECT_GE(labels, 10);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLabels,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1024, 768}, WindowSize{1280, 720},
                                           WindowSize{1920, 1080}, WindowSize{2340, 1080}, WindowSize{2560, 1080},
                                           WindowSize{3840, 2160}),
                         SizeName);

}  // namespace
}  // namespace qv::testing
