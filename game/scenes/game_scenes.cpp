#include "game/scenes/game_scenes.h"

namespace qv {

std::shared_ptr<SceneRegistry> MakeGameScenes() {
  auto scenes = std::make_shared<SceneRegistry>();
  return scenes;
}

}  // namespace qv
