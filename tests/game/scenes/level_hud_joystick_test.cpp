// The level's own joystick, as a player in joystick control meets it: the
// finger goes down anywhere in the zone, on screens of every supported size,
// and the base is drawn centred under it, the knob under the finger as it
// drags; the values the ball reads stay those of the drag alone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/control/camera_control.h"
#include "game/control/joystick.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/start_gameplay.h"
#include "game/scenes/engine_components.h"
#include "game/scenes/game_components.h"
#include "game/scenes/level_file.h"
#include "game/scenes/level_frame.h"
#include "game/scenes/persistent_managers.h"
#include "game/scenes/prefab_library.h"
#include "game/scenes/shell_objects.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct Touch {
  int width, height;  // the screen, pixels
  Vec2 down;          // where the finger goes down, pixels from the bottom-left
  Vec2 drag;          // then how far it moves, pixels
};

std::string TouchName(const ::testing::TestParamInfo<Touch>& info) {
  const Touch& t = info.param;
  char name[96];
  std::snprintf(name, sizeof name, "%dx%d_at_%d_%d_drag_%d_%d", t.width, t.height, static_cast<int>(t.down.x),
                static_cast<int>(t.down.y), static_cast<int>(t.drag.x) + 1000, static_cast<int>(t.drag.y) + 1000);
  return name;
}

class LevelJoystick : public EngineTest, public ::testing::WithParamInterface<Touch> {
 protected:
  LevelJoystick() {
    char folder[] = "/tmp/qv-joystick-XXXXXX";
    dataFolder = mkdtemp(folder);
    engine->AddSystem<PlatformSystem>(dataFolder, "test");
    engine->AddSystem<PrefSystem>();
    input = &engine->AddSystem<InputSystem>(*engine);
    engine->AddSystem<EventSystem>(*engine);
    engine->AddSystem<PhysicsWorld>();
    InstallAudio(*engine, AudioOutput::Silent);
    RegisterEngineComponents(components);
    RegisterGameComponents(components);
    prefabs = PrefabLibrary::LoadFolder(std::string(QV_SOURCE_DIR) + "/levels/prefabs");
    auto scenes = std::make_shared<SceneRegistry>();
    scenes->Add("Level_2", [this](Engine& e) {
      const LevelDescription level = ParseLevel(
          R"({"values": {"dropHeight": -5, "ballStart": [0, 0.4, 0]}, "objects": [
               {"name": "road", "position": [0, -0.15, 10], "components": {"CoursePiece": {"size": [3, 0.3, 30]}}}]})",
          "levels/tests/joystick.json");
      BuildShellObjects(e);
      BuildLevelFrame(e, level.values);
      BuildCourse(e, level, components, prefabs);
    });
    engine->SetSceneCatalog(scenes);
    // A player who steers with the joystick and has chosen it already.
    pref::controlSelect.Set(1);
    pref::control.Set(1);
    // The screen the game starts on, as a phone's.
    Screen::SetSize(GetParam().width, GetParam().height);
    BuildPersistentManagers(*engine);
    RunFrames(1);
  }
  ~LevelJoystick() override {
    engine.reset();
    std::error_code error;
    std::filesystem::remove_all(dataFolder, error);
  }

  // Level 2 up to a live run.
  void Play() {
    ASSERT_TRUE(engine->LoadSceneNow("Level_2")) << engine->lastSceneError();
    RunSeconds(3.5);
    engine->FindObjectOfType<StartGameplay>()->TapToStart();
    RunSeconds(2.5);
    stick = engine->FindObjectOfType<Joystick>();
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->gameObject().activeInHierarchy());
  }
  RectTransform& Base() { return *stick->background.Get(); }
  RectTransform& Knob() { return *stick->handle.Get(); }

  static void ExpectAt(Vec2 drawn, Vec2 wanted, const char* what) {
    EXPECT_NEAR(drawn.x, wanted.x, 0.5f) << what;
    EXPECT_NEAR(drawn.y, wanted.y, 0.5f) << what;
  }

  std::filesystem::path dataFolder;
  ComponentRegistry components;
  PrefabLibrary prefabs;
  InputSystem* input = nullptr;
  Joystick* stick = nullptr;
};

TEST_P(LevelJoystick, TheBaseIsDrawnCentredUnderTheFingerAndTheValuesAreTheDragsAlone) {
  const Touch& t = GetParam();
  Play();
  const Rect rest = Base().ScreenRect();
  // At rest its top-left corner stands 50 units in from the zone's.
  const float scale = static_cast<float>(t.width) / Joystick::canvasWidth;
  ExpectAt({rest.x, rest.y + rest.height},
           (Vec2{0, Joystick::idleZoneSize.y} + Joystick::restPosition) * scale, "base at rest");
  // The whole of it is on the screen.
  EXPECT_GE(rest.x, 0);
  EXPECT_LE(rest.x + rest.width, static_cast<float>(t.width));
  EXPECT_GE(rest.y, 0);
  EXPECT_LE(rest.y + rest.height, static_cast<float>(t.height));

  input->scripted().TouchDown(0, t.down);
  RunFrames(1);
  ExpectAt(Base().ScreenRect().center(), t.down, "base");
  ExpectAt(Knob().ScreenRect().center(), t.down, "knob");
  EXPECT_EQ(stick->inputVector, Vec2(0, 0));

  input->scripted().TouchMove(0, t.down + t.drag);
  RunFrames(1);
  ExpectAt(Base().ScreenRect().center(), t.down, "base held");
  // The output: the drag in units of a canvas 1280 wide over the base's
  // radius, at most length 1.
  const float radius = Base().sizeDelta().x / 2;
  Vec2 wanted = t.drag * (Joystick::canvasWidth / static_cast<float>(t.width)) / radius;
  if (glm::length(wanted) > 1) wanted = glm::normalize(wanted);
  EXPECT_NEAR(stick->inputVector.x, wanted.x, 1e-4f);
  EXPECT_NEAR(stick->inputVector.y, wanted.y, 1e-4f);
  // The knob follows the finger inside the rim and stays on it beyond.
  const float radiusPixels = Base().ScreenRect().width / 2;
  Vec2 knobAt = t.drag;
  if (glm::length(knobAt) > radiusPixels) knobAt = glm::normalize(knobAt) * radiusPixels;
  ExpectAt(Knob().ScreenRect().center(), t.down + knobAt, "knob dragged");

  input->scripted().TouchUp(0, t.down + t.drag);
  RunFrames(1);
  EXPECT_EQ(stick->inputVector, Vec2(0, 0));
  EXPECT_EQ(Base().ScreenRect(), rest);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LevelJoystick,
    ::testing::Values(Touch{1920, 1080, {400, 400}, {60, 0}}, Touch{1920, 1080, {250, 120}, {150, 0}},
                      // Near the bottom and the left edge: centred all the same.
                      Touch{1920, 1080, {90, 40}, {0, 400}}, Touch{1280, 720, {300, 300}, {-40, 30}},
                      Touch{800, 600, {200, 150}, {500, -500}}, Touch{800, 600, {30, 20}, {20, 20}},
                      Touch{2340, 1080, {500, 300}, {0, -90}}, Touch{3840, 2160, {800, 600}, {200, 100}}),
    TouchName);

// A desktop window or a browser page can change size during a run.
class ResizedLevelJoystick : public LevelJoystick {};

TEST_P(ResizedLevelJoystick, AfterTheWindowChangesSizeDragsAreMeasuredAgainstTheNewWidth) {
  const Touch& t = GetParam();
  Play();
  constexpr int width = 1920, height = 1080;
  Screen::SetSize(width, height);
  RunFrames(1);
  EXPECT_EQ(GameManager::Instance()->_screenWidth, width);
  EXPECT_EQ(GameManager::Instance()->_screenHeight, height);
  const auto* camera = engine->FindObjectOfType<CameraControl>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->screenWidth, static_cast<float>(width));
  EXPECT_EQ(camera->screenHeight, static_cast<float>(height));

  input->scripted().TouchDown(0, t.down);
  RunFrames(1);
  ExpectAt(Base().ScreenRect().center(), t.down, "base");
  input->scripted().TouchMove(0, t.down + t.drag);
  RunFrames(1);
  const float radius = Base().sizeDelta().x / 2;
  const Vec2 wanted = t.drag * (Joystick::canvasWidth / static_cast<float>(width)) / radius;
  EXPECT_NEAR(stick->inputVector.x, wanted.x, 1e-4f);
  EXPECT_NEAR(stick->inputVector.y, wanted.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ResizedLevelJoystick,
                         ::testing::Values(Touch{800, 600, {300, 300}, {60, 20}},
                                           Touch{3840, 2160, {300, 300}, {-40, 30}}),
                         TouchName);

}  // namespace
}  // namespace qv::testing
