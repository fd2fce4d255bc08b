#pragma once
// Prefabs: object templates for recurring course pieces (star, checkpoint,
// jump pad …), one JSON file each under levels/prefabs/, named after the file.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qv {

class PrefabLibrary {
 public:
  struct Prefab {
    nlohmann::json description;
    std::string file;
  };

  // Reads every *.json of the folder; throws LevelError for a broken file.
  static PrefabLibrary LoadFolder(const std::filesystem::path& folder);
  void Add(std::string name, nlohmann::json description, std::string file = "<built in>");
  const Prefab* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Prefab, std::less<>> prefabs_;
};

}  // namespace qv
