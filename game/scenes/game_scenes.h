#pragma once
// Every scene the game can load, by name ("Splash", "Menu", "Level_1" …).

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/scene/scene_registry.h"

namespace qv {

// The levels folder: QV_LEVELS_DIR from the environment, else the one the
// build was configured with.
std::filesystem::path LevelsFolder();

// `levelFile`, when not empty, is also offered as the scene "LevelFile".
std::shared_ptr<SceneRegistry> MakeGameScenes(const std::filesystem::path& levelFile = {});

// The scene the game opens with.
inline constexpr std::string_view firstScene = "Splash";
inline constexpr std::string_view levelFileScene = "LevelFile";
inline constexpr int levelCount = 30;

}  // namespace qv
