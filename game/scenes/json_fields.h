#pragma once
// Writes JSON values into the fields that components declare. References to
// other objects are collected and resolved once every object exists.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace qv {

class GameObject;

// Where a value came from, for error messages.
struct JsonSource {
  std::string file;
  std::string path;  // "$.objects[2].components.Star"
  JsonSource At(const std::string& key) const { return {file, path + "." + key}; }
  JsonSource At(std::size_t index) const { return {file, path + "[" + std::to_string(index) + "]"}; }
};

// A reference field waiting for its targets.
struct PendingReference {
  FieldEntry entry;
  std::vector<std::string> names;  // one for a single reference
  std::vector<JsonSource> sources;
  ObjectId owner;  // the component holding the field; skipped if it is gone
};

// Looks objects up by name or PATH among those a build created.
class ObjectNames {
 public:
  virtual ~ObjectNames() = default;
  // Exactly one match, or nullptr with `error` set. A name that matches a
  // descendant of `near` (the object holding the field) means that one, so
  // a prefab can name its own parts whatever its instance is called.
  virtual GameObject* Resolve(const std::string& name, std::string& error, const GameObject* near = nullptr) const = 0;
};

// Throws LevelError naming the source when the value does not fit the field.
void ReadField(const FieldEntry& entry, const nlohmann::json& value, const JsonSource& source, ObjectId owner,
               std::vector<PendingReference>& references);
void ResolveReferences(const std::vector<PendingReference>& references, const ObjectNames& names);

Vec3 ReadVec3(const nlohmann::json& value, const JsonSource& source);
Color ReadColor(const nlohmann::json& value, const JsonSource& source);
float ReadFloat(const nlohmann::json& value, const JsonSource& source);
std::string ReadString(const nlohmann::json& value, const JsonSource& source);
bool ReadBool(const nlohmann::json& value, const JsonSource& source);
int ReadInt(const nlohmann::json& value, const JsonSource& source);

}  // namespace qv
