#pragma once
// An engine with an in-memory preference store, the platform facts and the
// input system, on which the persistent managers are built as the first
// scene builds them.

#include <filesystem>
#include <string>

#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "game/core/game_manager.h"
#include "game/scenes/persistent_managers.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class ManagersTest : public EngineTest {
 protected:
  ManagersTest() {
    prefs = &engine->AddSystem<PrefSystem>();
    platform = &engine->AddSystem<PlatformSystem>(std::filesystem::temp_directory_path(), "test");
    engine->AddSystem<InputSystem>(*engine);
  }

  PrefStore& store() { return prefs->store(); }

  // A store of a player who has started the game before: every first-run
  // guard key is present, so FirstStart writes nothing.
  void MarkFirstRunDone() {
    store().SetInt("firstStart", 1);
    store().SetString("saveLang", "launched");
    store().SetInt("saveGraphicsQuality", 2);
    store().SetInt("saveControl", 0);
    store().SetInt("privacyConsent", 0);
  }

  // Builds the managers and runs the frame in which they start.
  GameManager& StartManagers() {
    BuildPersistentManagers(*engine);
    RunFrames(1);
    GameManager* manager = GameManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }

  PrefSystem* prefs = nullptr;
  PlatformSystem* platform = nullptr;
};

}  // namespace qv::testing
