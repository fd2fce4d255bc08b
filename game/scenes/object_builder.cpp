#include "game/scenes/object_builder.h"

#include <algorithm>
#include <array>

#include "game/scenes/level_error.h"
#include "game/scenes/load_check.h"

namespace qv {
namespace {

constexpr std::array<std::string_view, 13> knownKeys = {"name",  "prefab",   "position",   "rotation", "scale",
                                                        "parent", "tag",     "layer",      "active",   "components",
                                                        "children", "overrides", "comment"};
constexpr int maxPrefabDepth = 8;

[[noreturn]] void Fail(const JsonSource& source, const std::string& reason) {
  throw LevelError(source.file, source.path, reason);
}

void CheckKeys(const nlohmann::json& description, const JsonSource& source) {
  if (!description.is_object()) Fail(source, "an object description must be a JSON object");
  for (const auto& [key, value] : description.items()) {
    if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end()) {
      Fail(source.At(key), "unknown key \"" + key + "\"");
    }
  }
}

// Lays `top` over `base`: plain keys replace, components merge field by
// field, children add up.
void Overlay(nlohmann::json& base, const nlohmann::json& top) {
  for (const auto& [key, value] : top.items()) {
    if (key == "components" && base.contains(key)) {
      for (const auto& [type, fields] : value.items()) {
        if (base[key].contains(type) && fields.is_object()) {
          base[key][type].update(fields);
        } else {
          base[key][type] = fields;
        }
      }
    } else if (key == "children" && base.contains(key) && value.is_array()) {
      for (const auto& child : value) base[key].push_back(child);
    } else if (key != "overrides" && key != "prefab") {
      base[key] = value;
    }
  }
}

nlohmann::json* FindDescendant(nlohmann::json& description, const std::string& name) {
  if (!description.contains("children")) return nullptr;
  for (auto& child : description["children"]) {
    if (child.value("name", "") == name) return &child;
    if (auto* deeper = FindDescendant(child, name)) return deeper;
  }
  return nullptr;
}

std::vector<GameObject*> Descendants(const GameObject& root) {
  std::vector<GameObject*> found;
  std::vector<const Transform*> open{&root.transform()};
  while (!open.empty()) {
    const Transform* t = open.back();
    open.pop_back();
    for (Transform* child : t->children()) {
      found.push_back(&child->gameObject());
      open.push_back(child);
    }
  }
  return found;
}

std::string KnownList(const std::vector<std::string>& names) {
  std::string list;
  for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
  return list.empty() ? "none" : list;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, const ComponentRegistry& components, const PrefabLibrary& prefabs,
                             std::string file)
    : engine_(engine), components_(components), prefabs_(prefabs), file_(std::move(file)) {}

nlohmann::json ObjectBuilder::Expand(const nlohmann::json& description, const JsonSource& source, int depth) const {
  CheckKeys(description, source);
  if (!description.contains("prefab")) return description;
  if (depth > maxPrefabDepth) Fail(source.At("prefab"), "prefabs nest too deep (a prefab that contains itself?)");
  const std::string name = ReadString(description["prefab"], source.At("prefab"));
  const PrefabLibrary::Prefab* prefab = prefabs_.Find(name);
  if (!prefab) Fail(source.At("prefab"), "unknown prefab \"" + name + "\" (known: " + KnownList(prefabs_.Names()) + ")");
  nlohmann::json merged = Expand(prefab->description, {prefab->file, "$"}, depth + 1);
  if (!merged.contains("name")) merged["name"] = name;
  Overlay(merged, description);
  if (description.contains("overrides")) {
    const auto& overrides = description["overrides"];
    if (!overrides.is_object()) Fail(source.At("overrides"), "expected an object of child names");
    for (const auto& [childName, patch] : overrides.items()) {
      nlohmann::json* child = FindDescendant(merged, childName);
      if (!child) Fail(source.At("overrides").At(childName), "prefab \"" + name + "\" has no child \"" + childName + "\"");
      CheckKeys(patch, source.At("overrides").At(childName));
      Overlay(*child, patch);
    }
  }
  return merged;
}

GameObject& ObjectBuilder::Build(const nlohmann::json& rawSpec, const JsonSource& source, Transform* parent) {
  const nlohmann::json description = Expand(rawSpec, source, 0);
  if (!description.contains("name")) Fail(source, "every object needs a \"name\"");
  const std::string name = ReadString(description["name"], source.At("name"));
  if (name.empty() || name.find('/') != std::string::npos) Fail(source.At("name"), "a name must be non-empty, without '/'");
  if (description.contains("parent")) {
    const std::string parentName = ReadString(description["parent"], source.At("parent"));
    std::string error;
    GameObject* found = Resolve(parentName, error);
    if (!found) Fail(source.At("parent"), error);
    parent = &found->transform();
  }
  GameObject& object = engine_.CreateObject(name, parent);
  created_.push_back(&object);
  Transform& t = object.transform();
  if (description.contains("position")) t.SetLocalPosition(ReadVec3(description["position"], source.At("position")));
  if (description.contains("rotation")) t.SetLocalEulerAngles(ReadVec3(description["rotation"], source.At("rotation")));
  if (description.contains("scale")) t.SetLocalScale(ReadVec3(description["scale"], source.At("scale")));
  if (description.contains("tag")) object.SetTag(ReadString(description["tag"], source.At("tag")));
  if (description.contains("layer")) {
    const std::string layer = ReadString(description["layer"], source.At("layer"));
    const int index = Layers::NameToLayer(layer);
    if (index < 0) Fail(source.At("layer"), "unknown layer \"" + layer + "\"");
    object.SetLayer(index);
  }
  if (description.contains("components")) ApplyComponents(object, description["components"], source.At("components"));
  if (description.contains("children")) {
    const auto& children = description["children"];
    if (!children.is_array()) Fail(source.At("children"), "expected a list of objects");
    for (std::size_t i = 0; i < children.size(); ++i) Build(children[i], source.At("children").At(i), &t);
  }
  if (description.contains("active")) object.SetActive(ReadBool(description["active"], source.At("active")));
  return object;
}

void ObjectBuilder::BuildAll(const nlohmann::json& list, const JsonSource& source, Transform* parent) {
  if (!list.is_array()) Fail(source, "expected a list of objects");
  for (std::size_t i = 0; i < list.size(); ++i) Build(list[i], source.At(i), parent);
}

void ObjectBuilder::ApplyComponents(GameObject& object, const nlohmann::json& components, const JsonSource& source) {
  if (!components.is_object()) Fail(source, "expected an object of component types");
  for (const auto& [type, fields] : components.items()) {
    const JsonSource here = source.At(type);
    Component* component = ComponentRegistry::FindOn(object, type);
    if (!component) {
      if (!components_.Has(type)) {
        Fail(here, "unknown component \"" + type + "\" (known: " + KnownList(components_.Names()) + ")");
      }
      component = components_.Add(object, type);
    }
    ApplyFields(*component, fields, here);
    described_.push_back({component, here});
  }
}

void ObjectBuilder::ApplyFields(Component& component, const nlohmann::json& fields, const JsonSource& source) {
  if (!fields.is_object()) Fail(source, "expected an object of field values");
  FieldList list;
  component.DeclareFields(list);
  for (const auto& [name, value] : fields.items()) {
    // Any behaviour may start switched off, for something else to switch on.
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (name == "enabled" && behaviour && !list.Find(name)) {
      behaviour->SetEnabled(ReadBool(value, source.At(name)));
      continue;
    }
    const FieldEntry* entry = list.Find(name);
    if (!entry) {
      std::vector<std::string> known;
      for (const auto& e : list.Entries()) known.push_back(e.name);
      Fail(source.At(name), "component " + std::string(component.TypeName()) + " has no field \"" + name +
                                "\" (fields: " + KnownList(known) + ")");
    }
    ReadField(*entry, value, source.At(name), component.Id(), references_);
  }
}

void ObjectBuilder::ResolveReferences() {
  qv::ResolveReferences(references_, *this);
  CheckComponents();
}

void ObjectBuilder::CheckComponents() const {
  for (const Described& d : described_) {
    const auto* check = dynamic_cast<const LoadCheck*>(d.component.Get());
    if (!check) continue;
    std::string field, reason;
    if (check->Validate(field, reason)) continue;
    const Component& component = *d.component;
    const std::string where = field.empty() ? std::string(component.TypeName()) : field;
    Fail(field.empty() ? d.source : d.source.At(field),
         "object \"" + component.gameObject().name() + "\": " + where + " " + reason);
  }
}

GameObject* ObjectBuilder::Resolve(const std::string& name, std::string& error, const GameObject* near) const {
  // A PATH narrows through descendants, as the console's does.
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t slash = name.find('/', start);
    parts.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  auto matchAmong = [&](const std::vector<GameObject*>& pool) {
    std::vector<GameObject*> matches;
    for (GameObject* o : pool) {
      if (o->name() != parts.front()) continue;
      bool ok = true;
      const Transform* at = &o->transform();
      for (std::size_t i = 1; i < parts.size() && ok; ++i) {
        at = at->FindChild(parts[i]);
        ok = at != nullptr;
      }
      if (ok) matches.push_back(&const_cast<Transform*>(at)->gameObject());
    }
    return matches;
  };
  std::vector<GameObject*> matches;
  if (near) matches = matchAmong(Descendants(*near));
  if (matches.empty()) matches = matchAmong(created_);
  if (matches.empty()) matches = matchAmong(engine_.LiveObjects());
  if (matches.size() == 1) return matches.front();
  error = matches.empty() ? "no object named \"" + name + "\""
                          : "\"" + name + "\" names " + std::to_string(matches.size()) + " objects; give a PATH";
  return nullptr;
}

}  // namespace qv
