#pragma once
// A level-like world for the tests of buttons, lasers, barrels and
// activation platforms: physics, an in-memory preference store, the settings
// and audio managers on the silent backend, and courses built from level
// text through the real loader, the real prefabs and the level frame's ball.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/pref_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_registry.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/scenes/engine_components.h"
#include "game/scenes/game_components.h"
#include "game/scenes/level_file.h"
#include "game/scenes/level_frame.h"
#include "game/scenes/prefab_library.h"
#include "game/shell/audio_manager.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class CourseTest : public EngineTest {
 protected:
  static constexpr float step = TimeState::fixedDeltaTime;

  CourseTest() {
    engine->AddSystem<PhysicsWorld>();
    engine->AddSystem<PrefSystem>();
    audio = &InstallAudio(*engine, AudioOutput::Silent);
    silent = dynamic_cast<SilentBackend*>(&audio->backend());
    for (const char* clip : {"redButton", "activationBallOn", "activationBallOff", "hitLaser", "bollardMotor",
                             "barrelExplosion", "laserHum", "activationPlatformHum"}) {
      audio->RegisterClip(AudioClip(clip, 0.5));
    }
    RegisterEngineComponents(components);
    RegisterGameComponents(components);
    prefabs = PrefabLibrary::LoadFolder(std::string(QV_SOURCE_DIR) + "/levels/prefabs");
    auto scenes = std::make_shared<SceneRegistry>();
    scenes->Add("Course", [this](Engine& e) {
      const LevelDescription level = ParseLevel(text, "levels/tests/course.json");
      ball = BuildLevelFrame(e, level.values).ball;
      BuildCourse(e, level, components, prefabs);
    });
    engine->SetSceneCatalog(scenes);
    Managers();
  }

  // The settings and audio managers, sound on.
  void Managers() {
    pref::sound.SetBool(true);
    GameObject& object = engine->CreateObject("GameManager");
    auto* cueSource = object.AddComponent<AudioSource>();
    audioManager = object.AddComponent<AudioManager>();
    audioManager->_audioSource = cueSource;
    game = object.AddComponent<GameManager>();
    engine->DontDestroyOnLoad(object);
    RunFrames(1);
    audio->cues().Take();
  }

  // Builds a course of `objects` (a JSON list) on a floor along z, with the
  // ball far from everything; runs the first frame. False with lastError().
  bool Load(const std::string& objects, const std::string& values = defaultValues) {
    text = "{\"values\": " + values + ", \"objects\": [" + floor + (objects.empty() ? "" : ", ") + objects +
           "]}";
    const bool loaded = engine->LoadSceneNow("Course");
    if (loaded) RunFrames(1);
    return loaded;
  }
  // Builds a whole level file's text as it is.
  bool LoadLevelText(const std::string& levelText) {
    text = levelText;
    const bool loaded = engine->LoadSceneNow("Course");
    if (loaded) RunFrames(1);
    return loaded;
  }
  const std::string& lastError() const { return engine->lastSceneError(); }

  // The one object at PATH: names joined by '/', each next one among the
  // descendants of the one before, as the console finds them.
  GameObject& Object(const std::string& path) {
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
      const std::size_t slash = path.find('/', start);
      names.push_back(path.substr(start, slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    std::vector<GameObject*> matches;
    for (GameObject* o : engine->LiveObjects()) {
      if (o->name() == names.front()) Descend(*o, names, 1, matches);
    }
    EXPECT_EQ(matches.size(), 1u) << path;
    if (matches.empty()) throw std::runtime_error("no object at " + path);
    return *matches.front();
  }
  static void Descend(GameObject& at, const std::vector<std::string>& names, std::size_t next,
                      std::vector<GameObject*>& matches) {
    if (next == names.size()) {
      matches.push_back(&at);
      return;
    }
    for (Transform* child : at.transform().children()) {
      GameObject& c = child->gameObject();
      Descend(c, names, c.name() == names[next] ? next + 1 : next, matches);
    }
  }
  template <class T>
  T& Get(const std::string& name) {
    T* component = Object(name).GetComponent<T>();
    EXPECT_NE(component, nullptr) << name;
    return *component;
  }

  Rigidbody& BallBody() { return *ball->GetComponent<Rigidbody>(); }
  // Places the ball at rest; it moves there at the next physics step.
  void PutBall(const Vec3& at) {
    ball->transform().SetPosition(at);
    BallBody().velocity = {0, 0, 0};
    BallBody().angularVelocity = {0, 0, 0};
  }
  // Away from the course, floating, so it touches nothing.
  void ParkBall() {
    BallBody().useGravity = false;
    PutBall({50, 50, 50});
  }

  // Runs frames until `done` holds or `seconds` of scaled time have passed.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    const double end = Time::time() + seconds;
    while (Time::time() < end) {
      RunFrames(1);
      if (done()) return true;
    }
    return false;
  }
  // Frames until scaled time has reached `time`.
  void RunTo(double time) {
    while (Time::time() < time) RunFrames(1);
  }
  // Scaled time of the current frame.
  static double Now() { return Time::time(); }

  std::vector<std::string> Cues() { return audio->cues().Take(); }
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  bool Sounding(const std::string& clip) const {
    for (const SilentVoice& voice : silent->Voices()) {
      if (voice.clip == clip && !voice.paused) return true;
    }
    return false;
  }

  static constexpr const char* defaultValues = R"({"dropHeight": -5, "ballStart": [50, 50, 50]})";
  // A wide floor whose top lies at y = 0.
  static constexpr const char* floor =
      R"({"name": "floor", "position": [0, -0.15, 0], "components": {"CoursePiece": {"size": [12, 0.3, 40]}}})";

  ComponentRegistry components;
  PrefabLibrary prefabs;
  std::string text;
  GameObject* ball = nullptr;
  AudioSystem* audio = nullptr;
  SilentBackend* silent = nullptr;
  AudioManager* audioManager = nullptr;
  GameManager* game = nullptr;
};

}  // namespace qv::testing
