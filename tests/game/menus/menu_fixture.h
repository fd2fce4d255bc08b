#pragma once
// The real "Menu" scene on an engine with an in-memory store, the interface
// event system, scripted input and the silent audio backend, beside stand-in
// level scenes that carry only the shell, so that leaving and returning go
// through the real loading.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/scene/scene_registry.h"
#include "engine/services/analytics_client.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pref_keys.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/persistent_managers.h"
#include "game/scenes/shell_objects.h"
#include "game/shell/android_back.h"
#include "game/shell/sound_bank.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class MenuTest : public EngineTest {
 protected:
  MenuTest() {
    engine->AddSystem<PlatformSystem>(std::filesystem::temp_directory_path(), "test");
    prefs = &engine->AddSystem<PrefSystem>();
    input = &engine->AddSystem<InputSystem>(*engine);
    events = &engine->AddSystem<EventSystem>(*engine);
    input->scripted().SetScreenSize(1920, 1080);
    audio = &InstallAudio(*engine, AudioOutput::Silent);
    static const std::vector<AudioClip> bank = BuildSoundBank();
    for (const AudioClip& clip : bank) audio->RegisterClip(clip);
    auto scenes = std::make_shared<SceneRegistry>();
    scenes->Add("Menu", BuildMenuScene);
    for (int level = 1; level <= pref::levelCount; ++level) {
      scenes->Add("Level_" + std::to_string(level), [](Engine& e) {
        BuildPersistentManagers(e);
        BuildShellObjects(e);
      });
    }
    engine->SetSceneCatalog(scenes);
    MarkFirstRunDone();
  }

  PrefStore& store() { return prefs->store(); }

  // A player who has started the game before, so first-run set-up writes
  // nothing over the progress a test sets.
  void MarkFirstRunDone() {
    store().SetInt("firstStart", 1);
    store().SetString("saveLang", "launched");
    store().SetInt("saveGraphicsQuality", 2);
    store().SetInt("saveControl", 0);
    // Consent given, so that the privacy window does not cover the menu.
    store().SetInt("privacyConsent", 1);
    store().SetInt("saveSound", 1);
    store().SetInt("saveMusic", 1);
    SetProgress(1, pref::levelOpen);
  }
  void SetProgress(int level, int value) { store().SetInt(pref::LevelProgressKey(level), value); }
  // Levels 1 … `last` finished with one star mark, the next one open.
  void FinishLevelsUpTo(int last) {
    for (int level = 1; level <= last; ++level) SetProgress(level, 2);
    SetProgress(last + 1, pref::levelOpen);
  }

  // Loads the menu and runs the frame in which it starts.
  void EnterMenu() {
    ASSERT_TRUE(engine->LoadSceneNow("Menu")) << engine->lastSceneError();
    RunFrames(1);
  }
  // Enters the menu and waits until its intro has ended.
  void EnterIdleMenu() {
    EnterMenu();
    RunSeconds(2);
    TakeCues();
    TakeEvents();
  }

  GameObject& Object(const std::string& name) {
    for (GameObject* object : engine->LiveObjects()) {
      if (object->name() == name) return *object;
    }
    ADD_FAILURE() << "no object " << name;
    return engine->CreateObject("missing-" + name);
  }
  // The object `name` under `parent`, at any depth.
  GameObject& Under(const std::string& parent, const std::string& name) {
    GameObject& root = Object(parent);
    for (GameObject* object : engine->LiveObjects()) {
      if (object->name() == name && object->transform().IsDescendantOf(&root.transform())) return *object;
    }
    ADD_FAILURE() << "no object " << name << " under " << parent;
    return root;
  }
  template <class T>
  T& Find() {
    T* found = nullptr;
    for (GameObject* object : engine->LiveObjects()) {
      if (T* c = object->GetComponent<T>()) found = c;
    }
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // A finger pressed and lifted on the element's centre, as a player taps.
  void Tap(GameObject& element) {
    events->UpdateLayout();
    const Vec2 centre{static_cast<RectTransform&>(element.transform()).WorldCenter()};
    input->scripted().TouchDown(0, centre);
    RunFrames(1);
    input->scripted().TouchUp(0, centre);
    RunFrames(1);
  }
  void PressBack() {
    input->scripted().Back();
    RunFrames(1);
  }
  BackState State() const { return AndroidBack::CurrentState(); }

  std::vector<std::string> TakeCues() { return audio->cues().Take(); }
  std::vector<std::string> TakeEvents() { return AnalyticsClient::For(*engine).TakeRecent(); }

  PrefSystem* prefs = nullptr;
  InputSystem* input = nullptr;
  EventSystem* events = nullptr;
  AudioSystem* audio = nullptr;
};

}  // namespace qv::testing
