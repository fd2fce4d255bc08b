#include "app/game_setup.h"

#include "engine/core/engine.h"
#include "game/scenes/game_scenes.h"

namespace qv {

bool SetUpGame(Engine& engine, const CommandLine& options, std::string& error) {
  engine.SetSceneCatalog(MakeGameScenes());
  std::string scene(firstScene);
  if (options.level) scene = "Level_" + std::to_string(*options.level);
  if (!engine.sceneCatalog()->Has(scene)) {
    // Nothing to open yet is not an error for scripts that load scenes themselves.
    if (options.level) {
      error = "there is no level " + std::to_string(*options.level);
      return false;
    }
    return true;
  }
  if (!engine.LoadSceneNow(scene)) {
    error = engine.lastSceneError();
    return false;
  }
  return true;
}

}  // namespace qv
