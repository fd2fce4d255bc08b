/*
 * Loads prefab descriptions from a folder and hands them out by name, which is the file name
 * without its extension. Only the outermost JSON shape is checked on loading; keys are checked
 * when a prefab is used.
 */
#include "game/scenes/prefab_library.h"

#include "game/scenes/json_text.h"
#include "game/scenes/level_error.h"

namespace qv {

PrefabLibrary PrefabLibrary::LoadFolder(const std::filesystem::path& folder) {
  PrefabLibrary library;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw LevelError(folder.string(), "$", "the prefab folder does not exist");
  }
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    // Other files are passed over, and subfolders are not searched.
    if (item.path().extension() != ".json") continue;
    const std::string file = item.path().string();
    nlohmann::json description = ReadJsonFile(item.path());
    if (!description.is_object()) throw LevelError(file, "$", "a prefab must be a JSON object");
    library.Add(item.path().stem().string(), std::move(description), file);
  }
  return library;
}

void PrefabLibrary::Add(std::string name, nlohmann::json description, std::string file) {
  // A second prefab of the same name replaces the first.
  prefabs_[std::move(name)] = {std::move(description), std::move(file)};
}

// Null for an unknown name; the pointer survives later additions, since map nodes do not move.
const PrefabLibrary::Prefab* PrefabLibrary::Find(const std::string& name) const {
  const auto it = prefabs_.find(name);
  return it == prefabs_.end() ? nullptr : &it->second;
}

// Sorted by name, as the map keeps them.
std::vector<std::string> PrefabLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, prefab] : prefabs_) names.push_back(name);
  return names;
}

}  // namespace qv
