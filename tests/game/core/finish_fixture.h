#pragma once
// A level to finish: the systems the game installs (physics, input, the
// event system, a preference store, the platform with a data folder of its
// own, screen capture, silent audio), the persistent managers, and level
// scenes "Level_1" … "Level_30" built from level text through the real
// loader, the level frame and the FinishLine prefab, with `starsTotal` stars
// lying off the road.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/event_system.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/pref_keys.h"
#include "game/core/start_gameplay.h"
#include "game/core/time_count.h"
#include "game/scenes/engine_components.h"
#include "game/scenes/game_components.h"
#include "game/scenes/level_file.h"
#include "game/scenes/level_frame.h"
#include "game/scenes/persistent_managers.h"
#include "game/scenes/prefab_library.h"
#include "game/scenes/shell_objects.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class FinishTest : public EngineTest {
 protected:
  FinishTest() {
    char folder[] = "/tmp/qv-finish-XXXXXX";
    dataFolder = mkdtemp(folder);
    platform = &engine->AddSystem<PlatformSystem>(dataFolder, "test");
    platform->launchBrowser = false;
    engine->AddSystem<PrefSystem>();
    engine->AddSystem<InputSystem>(*engine);
    engine->AddSystem<EventSystem>(*engine);
    engine->AddSystem<PhysicsWorld>();
    engine->AddSystem<ScreenCapture>(*engine, dataFolder);
    audio = &InstallAudio(*engine, AudioOutput::Silent);
    RegisterEngineComponents(components);
    RegisterGameComponents(components);
    prefabs = PrefabLibrary::LoadFolder(std::string(QV_SOURCE_DIR) + "/levels/prefabs");
    auto scenes = std::make_shared<SceneRegistry>();
    for (int level = 1; level <= pref::levelCount; ++level) {
      scenes->Add("Level_" + std::to_string(level), [this](Engine& e) { BuildLevel(e); });
    }
    scenes->Add("Menu", [](Engine& e) { BuildShellObjects(e, {.menu = true}); });
    engine->SetSceneCatalog(scenes);
    // A player who has chosen the control already and hears the cues.
    pref::controlSelect.Set(1);
    pref::sound.Set(1);
    BuildPersistentManagers(*engine);
    RunFrames(1);
    game = GameManager::Instance();
  }

  ~FinishTest() override {
    engine.reset();
    std::error_code error;
    std::filesystem::remove_all(dataFolder, error);
  }

  void BuildLevel(Engine& e) {
    const std::string text = R"({"values": {"dropHeight": -5, "ballStart": [0, 0.4, 0]}, "objects": [)" +
                             std::string(R"({"name": "road", "position": [0, -0.15, 4],
                                "components": {"CoursePiece": {"size": [1.2, 0.3, 12]}}},
                               {"name": "finishLine", "prefab": "FinishLine", "position": [0, 0, 8]})") +
                             StarObjects() + "]}";
    const LevelDescription level = ParseLevel(text, "levels/tests/finish.json");
    BuildShellObjects(e);
    ball = BuildLevelFrame(e, level.values).ball;
    BuildCourse(e, level, components, prefabs);
  }

  std::string StarObjects() const {
    std::string stars;
    for (int i = 0; i < starsTotal; ++i) {
      stars += R"(, {"name": "star_)" + std::to_string(i + 1) + R"(", "prefab": "Star", "position": [6, 0, )" +
               std::to_string(i) + "]}";
    }
    return stars;
  }

  // Opens `level` as the level selection would, and runs its intro up to the
  // start screen.
  void OpenLevel(int level, int stars) {
    starsTotal = stars;
    game->currentLevel = level;
    ASSERT_TRUE(engine->LoadSceneNow("Level_" + std::to_string(level))) << engine->lastSceneError();
    RunSeconds(3.5);
    gameplay = Gameplay::Instance();
    ASSERT_NE(gameplay, nullptr);
  }

  // The tap on the start screen: the run is live.
  void TapToStart() {
    engine->FindObjectOfType<StartGameplay>()->TapToStart();
    RunFrames(1);
  }

  // Puts the ball on the finish line with `stars` collected and runs the
  // frames until its trigger reports the finish; false if it never does.
  bool FinishWith(int stars) {
    gameplay->SetStarsCollect(stars);
    ball->transform().SetPosition(Named("finishTrigger").transform().position());
    for (int frame = 0; frame < 10; ++frame) {
      RunFrames(1);
      if (!gameplay->playGame) {
        finishTime = Time::time();
        return true;
      }
    }
    ADD_FAILURE() << "the ball on the line did not finish the level";
    return false;
  }

  // The one object called `name`; "outer/inner" looks for inner under outer.
  GameObject& Named(const std::string& name) {
    const std::size_t slash = name.find('/');
    const Transform* under = slash == std::string::npos ? nullptr : &Named(name.substr(0, slash)).transform();
    const std::string own = slash == std::string::npos ? name : name.substr(slash + 1);
    GameObject* found = nullptr;
    int matches = 0;
    for (GameObject* object : engine->LiveObjects()) {
      if (object->name() == own && (!under || Below(object->transform(), *under))) {
        found = object;
        ++matches;
      }
    }
    EXPECT_EQ(matches, 1) << name;
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }

  static bool Below(const Transform& transform, const Transform& ancestor) {
    for (const Transform* at = transform.parent(); at; at = at->parent()) {
      if (at == &ancestor) return true;
    }
    return false;
  }

  bool Shown(const std::string& name) { return Named(name).activeInHierarchy(); }
  std::vector<std::string> Cues() { return audio->cues().Take(); }

  std::filesystem::path dataFolder;
  PlatformSystem* platform = nullptr;
  AudioSystem* audio = nullptr;
  ComponentRegistry components;
  PrefabLibrary prefabs;
  GameManager* game = nullptr;
  Gameplay* gameplay = nullptr;
  GameObject* ball = nullptr;
  int starsTotal = 0;
  double finishTime = 0;
};

}  // namespace qv::testing
