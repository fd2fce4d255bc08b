#pragma once
// Finds scene objects by PATH: names joined by `/`. The first name is looked
// for among every object (active or not, scene and persistent), each next one
// among the descendants of the one before; it must match exactly one object.

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Engine;
class GameObject;

struct PathLookup {
  GameObject* object = nullptr;
  std::string error;  // set when nothing or more than one object matched
};

PathLookup FindByPath(const Engine& engine, std::string_view path);
// "Canvas/pause/Resume": the names from the root down to `object`.
std::string FullPath(const GameObject& object);

}  // namespace qv
