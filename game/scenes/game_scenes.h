#pragma once
// Every scene the game can load, by name ("Splash", "Menu", "Level_1" …).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene_registry.h"

namespace qv {

// The folder of the game's own files (it holds `levels/`): the one the host
// chose with ChooseGameFiles, else the first of ProgramFileFolders() that
// has levels.
std::filesystem::path GameFilesFolder();

// Chooses where the game's files are: `named` (--data-path) when not empty,
// else the first of ProgramFileFolders() whose levels folder holds level
// files. False, with `error` saying where it looked and what it found
// there, when that levels folder is missing or has no level files.
bool ChooseGameFiles(const std::filesystem::path& named, std::string& error);

// The levels folder: QV_LEVELS_DIR from the environment, else `levels` in
// GameFilesFolder().
std::filesystem::path LevelsFolder();

// True when `folder` holds at least one level file (level_N.json).
bool HasLevelFiles(const std::filesystem::path& folder);

// What a numbered level's course is made of, as one number: its file and
// the prefabs. A run recorded on one course is not shown on another.
std::uint64_t CourseFingerprint(int level);

// `levelFile`, when not empty, is also offered as the scene "LevelFile".
std::shared_ptr<SceneRegistry> MakeGameScenes(const std::filesystem::path& levelFile = {});

// The scene the game opens with.
inline constexpr std::string_view firstScene = "Splash";
inline constexpr std::string_view levelFileScene = "LevelFile";
inline constexpr int levelCount = 30;

}  // namespace qv
