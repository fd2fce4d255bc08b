/*
 * Finds the game's files on disk and offers the scenes built from them by name. ChooseGameFiles
 * settles the folder, and the folder functions read that choice or search when there is none.
 * MakeGameScenes stores one builder for each scene; a level file is parsed only when its builder
 * runs. The component kit and the prefab fingerprint are kept from their first use on, so the
 * folder must be chosen before then.
 */
#include "game/scenes/game_scenes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/platform/program_files.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/engine_components.h"
#include "game/scenes/game_components.h"
#include "game/scenes/level_frame.h"
#include "game/scenes/level_runs.h"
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

// If loading the prefabs throws, the static stays unset and the next call tries again. The kit is
// handed out as const because all level builds share it.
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

// FNV-1a: xor a byte in, then multiply, with overflow wrapping as unsigned numbers do. The hash so
// far is passed in, so calls can be chained. Without the cast, a byte above 127 would be
// sign-extended where char is signed and give another result.
std::uint64_t Fnv(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// The prefab files' names and bytes, read once: they do not change while
// the game runs. A folder that cannot be read counts as empty here; the
// level's build says what is wrong with it.
std::uint64_t PrefabsFingerprint() {
  static const std::uint64_t fingerprint = [] {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(LevelsFolder() / "prefabs", error)) {
      if (item.path().extension() == ".json") files.push_back(item.path());
    }
    // A directory is listed in no fixed order, and the hash depends on order, so the files are
    // sorted first.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::filesystem::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      // The name is hashed before the bytes, so renaming a prefab changes the fingerprint too.
      // Binary mode keeps line endings as they are on disk.
      hash = Fnv(Fnv(hash, file.filename().string()), std::string{std::istreambuf_iterator<char>(in), {}});
    }
    return hash;
  }();
  return fingerprint;
}

// `level` is 0 for a course opened from its file, which keeps no runs.
void BuildLevelScene(Engine& engine, const std::filesystem::path& file, int level) {
  // The file is read before anything is created, so a load that throws leaves no half-built scene.
  const LevelDescription description = LoadLevelFile(file);
  const LevelKit& kit = Kit();
  const LevelFrame frame = BuildLevelFrame(engine, description.values);
  BuildCourse(engine, description, kit.components, kit.prefabs);
  if (level > 0) PrepareLevelRuns(engine, frame, level, CourseFingerprint(level));
}

}  // namespace

namespace {

// An empty path means that no folder has been chosen. ChooseGameFiles is the only writer.
std::filesystem::path& ChosenFiles() {
  static std::filesystem::path chosen;
  return chosen;
}

std::filesystem::path LevelFile(const std::filesystem::path& folder, int level) {
  return folder / ("level_" + std::to_string(level) + ".json");
}

// What a levels folder lacks, or empty when it has levels.
std::string LevelsProblem(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return folder.string() + " does not exist";
  if (!HasLevelFiles(folder)) return folder.string() + " has no level files (level_1.json to level_" +
                                     std::to_string(levelCount) + ".json)";
  return "";
}

}  // namespace

// One file is enough, and gaps are allowed: MakeGameScenes leaves out the numbers that have no
// file.
bool HasLevelFiles(const std::filesystem::path& folder) {
  std::error_code error;
  for (int n = 1; n <= levelCount; ++n) {
    if (std::filesystem::is_regular_file(LevelFile(folder, n), error)) return true;
  }
  return false;
}

bool ChooseGameFiles(const std::filesystem::path& named, std::string& error) {
  const char* levelsOverride = std::getenv("QV_LEVELS_DIR");
  // The environment counts only when no folder was named. Success here leaves ChosenFiles() empty
  // on purpose: that is the condition under which LevelsFolder uses the environment.
  if (named.empty() && levelsOverride && *levelsOverride) {
    error = LevelsProblem(levelsOverride);
    if (!error.empty()) error = "found no levels to play: " + error;
    return error.empty();
  }
  // A named folder is the only one tried; there is no falling back to the program's own folders.
  std::vector<std::filesystem::path> folders{named};
  if (named.empty()) folders = ProgramFileFolders();
  std::vector<std::string> problems;
  for (const std::filesystem::path& folder : folders) {
    std::string problem = LevelsProblem(folder / "levels");
    if (problem.empty()) {
      ChosenFiles() = folder;
      return true;
    }
    problems.push_back(std::move(problem));
  }
  error = "found no levels to play: ";
  // Two failed folders read as "A does not exist; B has no level files (...)".
  for (std::size_t i = 0; i < problems.size(); ++i) error += (i ? "; " : "") + problems[i];
  if (problems.empty()) error += "the program's own folder is not known";
  if (named.empty()) error += " (--data-path DIR names a folder that holds levels/)";
  return false;
}

std::filesystem::path GameFilesFolder() {
  if (!ChosenFiles().empty()) return ChosenFiles();
  const std::vector<std::filesystem::path> folders = ProgramFileFolders();
  for (const std::filesystem::path& folder : folders) {
    if (HasLevelFiles(folder / "levels")) return folder;
  }
  // With no levels anywhere the last candidate is returned, so the result may be a folder without
  // levels, or empty.
  return folders.empty() ? std::filesystem::path() : folders.back();
}

std::filesystem::path LevelsFolder() {
  // The variable names the levels folder itself, so "levels" is not appended to it.
  if (const char* folder = std::getenv("QV_LEVELS_DIR"); folder && *folder && ChosenFiles().empty()) return folder;
  return GameFilesFolder() / "levels";
}

std::uint64_t CourseFingerprint(int level) {
  std::ifstream in(LevelsFolder() / ("level_" + std::to_string(level) + ".json"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The prefabs' hash is the starting value for the level's bytes, so a change in either gives a
  // new number. The level file is read afresh at each call; if it cannot be opened, the result is
  // the prefabs' hash alone.
  return Fnv(PrefabsFingerprint(), bytes);
}

std::shared_ptr<SceneRegistry> MakeGameScenes(const std::filesystem::path& levelFile) {
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add(splashSceneName, BuildSplashScene);
  scenes->Add("Menu", BuildMenuScene);
  // Found once: finding it looks through the program's folders on disk.
  const std::filesystem::path levels = LevelsFolder();
  for (int n = 1; n <= levelCount; ++n) {
    const auto file = LevelFile(levels, n);
    if (!std::filesystem::exists(file)) continue;
    // The file and number are captured by copy, because the builder runs after this loop has
    // ended.
    scenes->Add("Level_" + std::to_string(n), [file, n](Engine& e) { BuildLevelScene(e, file, n); });
  }
  if (!levelFile.empty()) {
    scenes->Add(std::string(levelFileScene), [levelFile](Engine& e) { BuildLevelScene(e, levelFile, 0); });
  }
  return scenes;
}

}  // namespace qv
