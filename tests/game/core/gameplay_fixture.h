#pragma once
// A level scene as the game builds it: the persistent managers and the
// level frame (ball, camera, HUD, run controller, the shell's Loading and
// AndroidBack) and a small course from level text through the real loader
// and prefabs, on the engine's physics, input, interface, preference store
// and silent audio. Taps, the back key and focus go through the console.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/console/audio_commands.h"
#include "engine/console/console.h"
#include "engine/console/input_commands.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_registry.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/accelerometer.h"
#include "game/control/camera_control.h"
#include "game/control/controller.h"
#include "game/control/look_at.h"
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
#include "game/shell/android_back.h"
#include "game/shell/sound_bank.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class LevelRunTest : public EngineTest {
 protected:
  static constexpr float dropHeight = -5;
  // The start screen has opened, with its spring settled, this long after a
  // fresh level start without the control choice.
  static constexpr double startScreenReady = 3.3;
  static constexpr double countdown = 1.8;

  LevelRunTest() {
    input = &engine->AddSystem<InputSystem>(*engine);
    engine->AddSystem<EventSystem>(*engine);
    engine->AddSystem<PhysicsWorld>();
    prefs = &engine->AddSystem<PrefSystem>();
    engine->AddSystem<PlatformSystem>(std::filesystem::temp_directory_path(), "test");
    audio = &InstallAudio(*engine, AudioOutput::Silent);
    // Short stand-ins for the bank's clips: synthesising it is slow.
    for (const SoundBankEntry& entry : SoundBankContents()) audio->RegisterClip(AudioClip(std::string(entry.name), 0.05));
    RegisterEngineComponents(components);
    RegisterGameComponents(components);
    prefabs = PrefabLibrary::LoadFolder(std::string(QV_SOURCE_DIR) + "/levels/prefabs");
    auto scenes = std::make_shared<SceneRegistry>();
    for (int level : {1, 2, 30}) {
      scenes->Add("Level_" + std::to_string(level), [this](Engine& e) { BuildLevel(e); });
    }
    engine->SetSceneCatalog(scenes);
    console = std::make_unique<Console>(*engine, consoleOut, consoleErr);
    RegisterInputCommands(*console);
    RegisterAudioCommands(*console);
    BuildPersistentManagers(*engine);
    RunFrames(1);
    // A player who has confirmed the control choice before.
    game().SetControlSelect(true);
  }

  GameManager& game() { return *GameManager::Instance(); }
  Gameplay& gameplay() { return *Gameplay::Instance(); }
  StartGameplay& start() { return *engine->FindObjectOfType<StartGameplay>(); }
  TimeCount& timer() { return *engine->Find("Gameplay")->GetComponent<TimeCount>(); }
  Rigidbody& body() { return *ball()->GetComponent<Rigidbody>(); }
  GameObject* ball() { return engine->Find("playerBall"); }
  GameObject& Object(const std::string& name) {
    GameObject* found = nullptr;
    for (GameObject* object : engine->LiveObjects()) {
      if (object->name() == name) found = object;
    }
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
  BackState backState() { return AndroidBack::Instance()->state; }

  // Loads "Level_<level>" with `objects` (a JSON list) on a floor; the ball
  // rests on the floor at the origin.
  void Load(int level, const std::string& objects = "") {
    text = R"({"values": {"dropHeight": -5, "ballStart": [0, 0.2, 0]}, "objects": [)" + floor +
           (objects.empty() ? "" : ", ") + objects + "]}";
    game().currentLevel = level;
    ASSERT_TRUE(engine->LoadSceneNow("Level_" + std::to_string(level))) << engine->lastSceneError();
  }

  // A level started and tapped into a live run.
  void StartRun(int level = 2, const std::string& objects = "") {
    Load(level, objects);
    RunSeconds(startScreenReady);
    Do("tap TapToStart");
    Cues();
  }

  // Paused, with the pause panel slid in.
  void PauseRun() {
    Do("tap Pause");
    RunSeconds(0.2);
  }

  // The console line, failing the test on its error.
  void Do(const std::string& line) {
    try {
      console->Execute(line);
    } catch (const ConsoleError& error) {
      ADD_FAILURE() << line << ": " << error.what();
    }
  }
  // Whether the console refuses the line.
  bool Refused(const std::string& line) {
    try {
      console->Execute(line);
    } catch (const ConsoleError&) {
      return true;
    }
    return false;
  }

  std::vector<std::string> Cues() { return audio->cues().Take(); }
  static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
      if (l == line) return true;
    }
    return false;
  }

  // Holds the ball where it is put (its height decides a fall).
  void HoldBallAt(const Vec3& position) {
    body().SetKinematic(true);
    ball()->transform().SetPosition(position);
  }

  InputSystem* input = nullptr;
  PrefSystem* prefs = nullptr;
  AudioSystem* audio = nullptr;
  std::unique_ptr<Console> console;
  std::ostringstream consoleOut;
  std::ostringstream consoleErr;

 private:
  void BuildLevel(Engine& e) {
    const LevelDescription level = ParseLevel(text, "levels/tests/gameplay.json");
    BuildLevelFrame(e, level.values);
    BuildCourse(e, level, components, prefabs);
  }

  const std::string floor = R"({"name": "floor", "position": [0, -0.5, 0],
                                "components": {"BoxCollider": {"size": [30, 1, 60]}}})";
  std::string text;
  ComponentRegistry components;
  PrefabLibrary prefabs;
};

}  // namespace qv::testing
