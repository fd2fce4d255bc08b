#pragma once
// Every scene the game can load, by name ("Splash", "Menu", "Level_1" …).

#include <memory>

#include "engine/scene/scene_registry.h"

namespace qv {

std::shared_ptr<SceneRegistry> MakeGameScenes();

// The scene the game opens with.
inline constexpr std::string_view firstScene = "Splash";

}  // namespace qv
