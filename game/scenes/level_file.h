#pragma once
// One level's file: the level's own values and the description of its
// course. levels/README.md documents the format.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/core/math.h"

namespace qv {

class Engine;
class ComponentRegistry;
class PrefabLibrary;
class GameObject;

struct LevelValues {
  float dropHeight = -10;    // the ball is lost below this height
  float startRotation = 0;   // the camera's heading at the start, degrees
  Vec3 ballStart{0, 1, 0};   // where the ball is dropped in
  std::string backdrop = "mountains";  // or "canyon"
};

struct LevelDescription {
  std::string file;
  LevelValues values;
  nlohmann::json objects = nlohmann::json::array();
};

// Reads and checks the file's shape and values; throws LevelError.
LevelDescription LoadLevelFile(const std::filesystem::path& path);
LevelDescription ParseLevel(const std::string& text, const std::string& file);

// Creates the course's objects on the engine (inside the scene build's batch)
// and resolves their references; throws LevelError.
std::vector<GameObject*> BuildCourse(Engine& engine, const LevelDescription& level,
                                     const ComponentRegistry& components, const PrefabLibrary& prefabs);

}  // namespace qv
