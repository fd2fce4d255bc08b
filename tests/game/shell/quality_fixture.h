#pragma once
// The persistent managers on an engine with an in-memory store and the
// engine's graphics settings, beside a camera carrying the image effects,
// so that a graphics level can be applied and read back.

#include <filesystem>

#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/render/antialiasing.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/mobile_bloom.h"
#include "game/core/game_manager.h"
#include "game/scenes/persistent_managers.h"
#include "game/shell/graphics_level.h"
#include "support/engine_fixture.h"

namespace qv::testing {

// What a camera and the engine show of a graphics level.
struct Effects {
  bool bloom, antialiasing, grading;
  int preset;
  bool operator==(const Effects&) const = default;
};

class QualityTest : public EngineTest {
 protected:
  QualityTest() {
    engine->AddSystem<PlatformSystem>(std::filesystem::temp_directory_path(), "test");
    prefs = &engine->AddSystem<PrefSystem>();
    engine->AddSystem<InputSystem>(*engine);
    graphics = &engine->AddSystem<GraphicsSettings>();
    store().SetInt("firstStart", 1);
    store().SetString("saveLang", "launched");
    store().SetInt("saveControl", 0);
    store().SetInt("privacyConsent", 0);
  }

  PrefStore& store() { return prefs->store(); }

  GameManager& StartManagers() {
    BuildPersistentManagers(*engine);
    RunFrames(1);
    return *GameManager::Instance();
  }

  // The live GameManager, started on first use.
  GameManager& GameInstance() {
    if (GameManager* live = GameManager::Instance()) return *live;
    return StartManagers();
  }

  GameObject& MakeCamera() {
    GameObject& camera = engine->CreateObject("mainCamera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    GraphicsLevel::AddCameraEffects(camera, 2, false);
    return camera;
  }

  Effects EffectsOn(GameObject& camera) const {
    return {camera.GetComponent<MobileBloom>()->enabled(), camera.GetComponent<Antialiasing>()->enabled(),
            camera.GetComponent<BrightnessContrastGamma>()->enabled(), graphics->qualityLevel()};
  }

  PrefSystem* prefs = nullptr;
  GraphicsSettings* graphics = nullptr;
};

}  // namespace qv::testing
