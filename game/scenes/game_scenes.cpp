#include "game/scenes/game_scenes.h"

#include <cstdlib>

#include "engine/scene/component_registry.h"
#include "game/scenes/engine_components.h"
#include "game/scenes/game_components.h"
#include "game/scenes/level_frame.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/prefab_library.h"
#include "game/scenes/splash_scene.h"

namespace qv {
namespace {

// The components and prefabs are read once, when the first level is built.
struct LevelKit {
  ComponentRegistry components;
  PrefabLibrary prefabs;
};

const LevelKit& Kit() {
  static const LevelKit kit = [] {
    LevelKit k;
    RegisterEngineComponents(k.components);
    RegisterGameComponents(k.components);
    k.prefabs = PrefabLibrary::LoadFolder(LevelsFolder() / "prefabs");
    return k;
  }();
  return kit;
}

void BuildLevelScene(Engine& engine, const std::filesystem::path& file) {
  const LevelDescription level = LoadLevelFile(file);
  const LevelKit& kit = Kit();
  BuildLevelFrame(engine, level.values);
  BuildCourse(engine, level, kit.components, kit.prefabs);
}

}  // namespace

std::filesystem::path LevelsFolder() {
  if (const char* folder = std::getenv("QV_LEVELS_DIR"); folder && *folder) return folder;
  return QV_LEVELS_DIR;
}

std::shared_ptr<SceneRegistry> MakeGameScenes(const std::filesystem::path& levelFile) {
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add(splashSceneName, BuildSplashScene);
  scenes->Add("Menu", BuildMenuScene);
  for (int n = 1; n <= levelCount; ++n) {
    const auto file = LevelsFolder() / ("level_" + std::to_string(n) + ".json");
    if (!std::filesystem::exists(file)) continue;
    scenes->Add("Level_" + std::to_string(n), [file](Engine& e) { BuildLevelScene(e, file); });
  }
  if (!levelFile.empty()) {
    scenes->Add(std::string(levelFileScene), [levelFile](Engine& e) { BuildLevelScene(e, levelFile); });
  }
  return scenes;
}

}  // namespace qv
