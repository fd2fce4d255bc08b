/*
 * Turns level JSON into a LevelDescription, and that description into objects on the engine. Text
 * and file paths both end in FromJson, which checks the top-level keys, hands "values" to
 * ReadValues and moves the object list out unread. The entries of that list are first interpreted
 * in BuildCourse, through an ObjectBuilder.
 */
#include "game/scenes/level_file.h"

#include "game/scenes/json_fields.h"
#include "game/scenes/json_text.h"
#include "game/scenes/level_error.h"
#include "game/scenes/object_builder.h"

namespace qv {
namespace {

// An unknown key is an error, so a misspelt optional value cannot quietly fall back to its
// default. dropHeight and ballStart must be present; startRotation and backdrop keep the
// LevelValues defaults when left out.
LevelValues ReadValues(const nlohmann::json& values, const JsonSource& source) {
  if (!values.is_object()) throw LevelError(source.file, source.path, "expected an object of level values");
  LevelValues v;
  bool hasDrop = false;
  bool hasStart = false;
  for (const auto& [key, value] : values.items()) {
    const JsonSource here = source.At(key);
    if (key == "dropHeight") {
      v.dropHeight = ReadFloat(value, here);
      hasDrop = true;
    } else if (key == "startRotation") {
      v.startRotation = ReadFloat(value, here);
    } else if (key == "ballStart") {
      v.ballStart = ReadVec3(value, here);
      hasStart = true;
    } else if (key == "backdrop") {
      v.backdrop = ReadString(value, here);
      if (v.backdrop != "mountains" && v.backdrop != "canyon") {
        throw LevelError(source.file, here.path, "backdrop is \"mountains\" or \"canyon\"");
      }
    } else if (key != "comment") {
      throw LevelError(source.file, here.path, "unknown level value \"" + key + "\"");
    }
  }
  if (!hasDrop) throw LevelError(source.file, source.path, "\"dropHeight\" is missing");
  if (!hasStart) throw LevelError(source.file, source.path, "\"ballStart\" is missing");
  // Compared after the loop, when both heights are known. With the ball starting at y = 1, a drop
  // height of -10 passes and 1 is refused, since equal heights count as too high.
  if (v.dropHeight >= v.ballStart.y) {
    throw LevelError(source.file, source.At("dropHeight").path, "the drop height must lie below the ball's start");
  }
  return v;
}

LevelDescription FromJson(nlohmann::json root, const std::string& file) {
  const JsonSource source{file, "$"};
  if (!root.is_object()) throw LevelError(file, "$", "a level file holds a JSON object");
  for (const auto& [key, value] : root.items()) {
    if (key != "values" && key != "objects" && key != "comment") {
      throw LevelError(file, source.At(key).path, "unknown key \"" + key + "\" (a level has \"values\" and \"objects\")");
    }
  }
  if (!root.contains("values")) throw LevelError(file, "$", "\"values\" is missing");
  // contains() goes first because [] on a non-const JSON object would add a missing key as null.
  if (!root.contains("objects") || !root["objects"].is_array()) {
    throw LevelError(file, "$.objects", "expected a list of objects");
  }
  LevelDescription level;
  level.file = file;
  level.values = ReadValues(root["values"], source.At("values"));
  level.objects = std::move(root["objects"]);
  return level;
}

}  // namespace

LevelDescription ParseLevel(const std::string& text, const std::string& file) {
  return FromJson(ParseJsonText(text, file), file);
}

LevelDescription LoadLevelFile(const std::filesystem::path& path) { return FromJson(ReadJsonFile(path), path.string()); }

std::vector<GameObject*> BuildCourse(Engine& engine, const LevelDescription& level,
                                     const ComponentRegistry& components, const PrefabLibrary& prefabs) {
  ObjectBuilder builder(engine, components, prefabs, level.file);
  // An object may refer to one further down the list, so references wait until the whole list is
  // built.
  builder.BuildAll(level.objects, {level.file, "$.objects"});
  builder.ResolveReferences();
  return builder.created();
}

}  // namespace qv
