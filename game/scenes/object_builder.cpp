/*
 * Turns JSON object descriptions into scene objects, then binds the references between them. Build
 * checks an entry's keys, expands a prefab instance into one merged description, creates the
 * object, fills in its components and recurses into children through BuildAll. References met on
 * the way are only queued, since a target may stand later in the text. ResolveReferences therefore
 * has to follow the last Build: it numbers the objects, binds the queue through Resolve and then
 * validates components. Remember fills the tables by name that Resolve searches, and bad input
 * leaves as a LevelError with file and JSON path.
 */
#include "game/scenes/object_builder.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "game/scenes/level_error.h"
#include "game/scenes/load_check.h"

namespace qv {
namespace {

// A key outside this list is an error, so a misspelt one cannot pass unnoticed. "comment" is
// accepted here but read by nothing in the builder.
constexpr std::array<std::string_view, 13> knownKeys = {"name",  "prefab",   "position",   "rotation", "scale",
                                                        "parent", "tag",     "layer",      "active",   "components",
                                                        "children", "overrides", "comment"};
// The instance itself expands at depth 0, so depths 0 to 8 pass: a chain of nine prefabs, each
// based on the next, still works and a tenth fails.
constexpr int maxPrefabDepth = 8;

[[noreturn]] void Fail(const JsonSource& source, const std::string& reason) {
  throw LevelError(source.file, source.path, reason);
}

// The keys, and the shape of those that are merged when prefabs are laid
// over each other, so that the merging meets only what it expects.
void CheckKeys(const nlohmann::json& description, const JsonSource& source) {
  if (!description.is_object()) Fail(source, "an object description must be a JSON object");
  for (const auto& [key, value] : description.items()) {
    if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end()) {
      Fail(source.At(key), "unknown key \"" + key + "\"");
    }
    // Only the keys that Overlay and Expand walk into are checked for shape here; the others are
    // checked when Build reads them.
    if (key == "components") {
      if (!value.is_object()) Fail(source.At(key), "expected an object of component types");
      for (const auto& [type, fields] : value.items()) {
        if (!fields.is_object()) Fail(source.At(key).At(type), "expected an object of field values");
      }
    } else if (key == "children" && !value.is_array()) {
      Fail(source.At(key), "expected a list of objects");
    } else if (key == "overrides" && !value.is_object()) {
      Fail(source.At(key), "expected an object of child names");
    }
  }
}

// Lays `top` over `base`: plain keys replace, components merge field by
// field, children add up (when `withChildren`).
void Overlay(nlohmann::json& base, const nlohmann::json& top, bool withChildren) {
  for (const auto& [key, value] : top.items()) {
    if (key == "components" && base.contains(key)) {
      nlohmann::json& mine = base[key];
      for (const auto& [type, fields] : value.items()) {
        // With base {"Mover": {"speed": 2, "loop": true}} and top {"Mover": {"speed": 5}} the
        // result has speed 5 and keeps loop. The update is shallow: a field whose value is itself
        // an object is replaced whole.
        const auto it = mine.find(type);
        if (it != mine.end() && it->is_object()) {
          it->update(fields);
        } else {
          mine[type] = fields;
        }
      }
    } else if (key == "children") {
      if (!withChildren) continue;
      // Indexing a missing key creates a null value, which the next line turns into an empty list
      // to append to.
      nlohmann::json& mine = base[key];
      if (!mine.is_array()) mine = nlohmann::json::array();
      for (const auto& child : value) mine.push_back(child);
    } else if (key != "overrides" && key != "prefab") {
      // "overrides" and "prefab" are instructions to Expand, not data, so they are not carried
      // into the result. A "components" key that the base lacks is copied whole here.
      base[key] = value;
    }
  }
}

// The parts of an expanded prefab by name, each the first of its name in
// reading order, as the list of child indices that leads to it. Indices stay
// good while overrides add children, where pointers would not.
using PartPath = std::vector<std::size_t>;
std::unordered_map<std::string, PartPath> PartsByName(const nlohmann::json& description) {
  std::unordered_map<std::string, PartPath> parts;
  struct Visit {
    const nlohmann::json* node;
    PartPath path;
  };
  // An explicit stack of nodes still to read. The pointers stay good because the description does
  // not change during the walk.
  std::vector<Visit> open{{&description, {}}};
  while (!open.empty()) {
    Visit visit = std::move(open.back());
    open.pop_back();
    // The root has an empty path and is left out, so an override cannot name the prefab itself.
    if (!visit.path.empty()) {
      const auto name = visit.node->find("name");
      // try_emplace keeps the first part of a name, and the walk goes in reading order. A path of
      // {1, 0} means the first child of the second child. A child that is itself a prefab instance
      // is not expanded yet, so it is listed only if it states its own name.
      if (name != visit.node->end() && name->is_string()) parts.try_emplace(name->get<std::string>(), visit.path);
    }
    const auto children = visit.node->find("children");
    if (children == visit.node->end() || !children->is_array()) continue;
    // Last to first, so that the first child and its parts are read first.
    for (std::size_t i = children->size(); i-- > 0;) {
      const nlohmann::json& child = (*children)[i];
      if (!child.is_object()) continue;
      PartPath path = visit.path;
      path.push_back(i);
      open.push_back({&child, std::move(path)});
    }
  }
  return parts;
}

// The path must come from PartsByName on this same description, because operator[] does no
// checking of its own.
nlohmann::json& PartAt(nlohmann::json& description, const PartPath& path) {
  nlohmann::json* at = &description;
  for (std::size_t index : path) at = &(*at)["children"][index];
  return *at;
}

// Everything below `root`, without `root` itself and not in reading order. Resolve uses it when
// the number ranges cannot answer.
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

// The engine, registry and prefab library are kept by reference and must outlive the builder.
ObjectBuilder::ObjectBuilder(Engine& engine, const ComponentRegistry& components, const PrefabLibrary& prefabs,
                             std::string file)
    : engine_(engine), components_(components), prefabs_(prefabs), file_(std::move(file)) {}

// Works from the innermost prefab outwards: if the entry uses B and B is based on A, A is the
// base, B is laid over it and the entry over both, so the outermost value wins.
nlohmann::json ObjectBuilder::Expand(const nlohmann::json& description, const JsonSource& source, int depth) const {
  if (depth > maxPrefabDepth) Fail(source.At("prefab"), "prefabs nest too deep (a prefab that contains itself?)");
  const std::string name = ReadString(description["prefab"], source.At("prefab"));
  const PrefabLibrary::Prefab* prefab = prefabs_.Find(name);
  if (!prefab) Fail(source.At("prefab"), "unknown prefab \"" + name + "\" (known: " + KnownList(prefabs_.Names()) + ")");
  // From here on, mistakes in the prefab's own text are reported against its file, not the
  // level's.
  const JsonSource prefabSource{prefab->file, "$"};
  CheckKeys(prefab->description, prefabSource);
  nlohmann::json merged =
      prefab->description.contains("prefab") ? Expand(prefab->description, prefabSource, depth + 1) : prefab->description;
  // Set before the overlay, so that a name in the instance still wins. In a chain the innermost
  // prefab comes first: with B based on A and no name stated in either, the default is "A".
  if (!merged.contains("name")) merged["name"] = name;
  // The instance in the level keeps its own children apart: they are built
  // from the level's text as they stand, not copied into the expansion.
  Overlay(merged, description, depth > 0);
  if (description.contains("overrides")) {
    // Paths are collected once, before any patch. A patch that renames a part or adds children
    // therefore does not change what the other overrides find. At depth 0 the instance's own
    // children are not in `merged`, so they cannot be overridden.
    const auto parts = PartsByName(merged);
    for (const auto& [childName, patch] : description["overrides"].items()) {
      const JsonSource here = source.At("overrides").At(childName);
      const auto part = parts.find(childName);
      if (part == parts.end()) Fail(here, "prefab \"" + name + "\" has no child \"" + childName + "\"");
      CheckKeys(patch, here);
      // Children in a patch are copied in, since Build reads an instance's parts from the
      // expansion alone.
      Overlay(PartAt(merged, part->second), patch, true);
    }
  }
  return merged;
}

// Creates one object and everything below it. A "parent" key in the description takes precedence
// over the `parent` argument.
GameObject& ObjectBuilder::Build(const nlohmann::json& entry, const JsonSource& source, Transform* parent) {
  CheckKeys(entry, source);
  // Only a prefab instance needs a description of its own; anything else is
  // read where it stands.
  const bool instance = entry.contains("prefab");
  const nlohmann::json expanded = instance ? Expand(entry, source, 0) : nlohmann::json();
  // Both choices are const lvalues, so this binds without a copy; `expanded` has to live as long
  // as the reference.
  const nlohmann::json& description = instance ? expanded : entry;
  if (!description.contains("name")) Fail(source, "every object needs a \"name\"");
  const std::string name = ReadString(description["name"], source.At("name"));
  // Resolve splits names at '/', so an object with a slash in its name could never be found.
  if (name.empty() || name.find('/') != std::string::npos) Fail(source.At("name"), "a name must be non-empty, without '/'");
  if (description.contains("parent")) {
    const std::string parentName = ReadString(description["parent"], source.At("parent"));
    std::string error;
    // This object does not exist yet and so cannot be found as its own parent. A name shared by
    // several objects is an error unless a path narrows it to one.
    GameObject* found = Resolve(parentName, error);
    if (!found) Fail(source.At("parent"), error);
    parent = &found->transform();
  }
  // Depth counts `parent` and all above it: a parent on level 31 gives a child on level 32, the
  // last allowed, and a parent on level 32 fails. This also ends a prefab whose children include
  // an instance of itself, because each of those expansions starts again at depth 0.
  if (Depth(parent) >= maxObjectDepth) {
    Fail(source, "objects nest deeper than " + std::to_string(maxObjectDepth) +
                     " levels, counting children and parents (no course needs that many)");
  }
  GameObject& object = engine_.CreateObject(name, parent);
  // Has to come before the children are built: their own Remember files them under this object
  // only if it is already known.
  Remember(object);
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
  // A prefab's parts first, then the instance's own children.
  if (description.contains("children")) BuildAll(description["children"], source.At("children"), &t);
  // For a plain entry `description` is `entry`, so without the test for `instance` its children
  // would be built twice.
  if (instance && entry.contains("children")) BuildAll(entry["children"], source.At("children"), &t);
  if (description.contains("active")) object.SetActive(ReadBool(description["active"], source.At("active")));
  return object;
}

// List order matters: a "parent" key finds only objects already built, and among siblings of one
// name the first is the one a path reaches.
void ObjectBuilder::BuildAll(const nlohmann::json& list, const JsonSource& source, Transform* parent) {
  if (!list.is_array()) Fail(source, "expected a list of objects");
  for (std::size_t i = 0; i < list.size(); ++i) Build(list[i], source.At(i), parent);
}

void ObjectBuilder::ApplyComponents(GameObject& object, const nlohmann::json& components, const JsonSource& source) {
  if (!components.is_object()) Fail(source, "expected an object of component types");
  // nlohmann::json keeps object keys sorted, so components are added in order of type name, not as
  // written.
  for (const auto& [type, fields] : components.items()) {
    const JsonSource here = source.At(type);
    // A component already on the object is filled in rather than added a second time.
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
    // A component that declares its own "enabled" field keeps it; the switch applies only when no
    // such field exists.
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
    // The component's id and the queue go along so that a reference can wait here until
    // ResolveReferences.
    ReadField(*entry, value, source.At(name), component.Id(), references_);
  }
}

// The order counts: numbering lets Resolve search inside an object by range, and validation comes
// last so that it sees references already bound. The qv:: is needed because this member hides the
// free function of the same name.
void ObjectBuilder::ResolveReferences() {
  NumberCreated();
  qv::ResolveReferences(references_, *this);
  CheckComponents();
}

void ObjectBuilder::CheckComponents() const {
  for (const Described& d : described_) {
    // A component destroyed since it was described gives a null handle, the cast then gives null,
    // and it is skipped like one without LoadCheck.
    const auto* check = dynamic_cast<const LoadCheck*>(d.component.Get());
    if (!check) continue;
    std::string field, reason;
    if (check->Validate(field, reason)) continue;
    const Component& component = *d.component;
    // With no field named, the message and the path point at the component as a whole. The first
    // failure ends the check.
    const std::string where = field.empty() ? std::string(component.TypeName()) : field;
    Fail(field.empty() ? d.source : d.source.At(field),
         "object \"" + component.gameObject().name() + "\": " + where + " " + reason);
  }
}

void ObjectBuilder::Remember(GameObject& object) {
  created_.push_back(&object);
  const std::string_view name = object.name();
  named_[name].push_back(&object);
  const Transform* parent = object.transform().parent();
  // Only the first child of a name is kept. Children of objects not built here get no entry, and
  // Follow asks the transform for those.
  if (parent && IsCreated(parent->gameObject())) firstChild_.try_emplace(ChildKey{parent, name}, &object);
  // The entry marks the object as built here at once; its Span stays empty until NumberCreated.
  creation_.emplace(&object, Span{});
}

bool ObjectBuilder::IsCreated(const GameObject& object) const { return creation_.contains(&object); }

// Gives 0 for no parent and stops at maxObjectDepth + 1, which is enough for the caller's test.
int ObjectBuilder::Depth(const Transform* parent) {
  int depth = 0;
  for (const Transform* at = parent; at && depth <= maxObjectDepth; at = at->parent()) ++depth;
  return depth;
}

// Numbers the objects built here in reading order, each with the range of
// numbers its descendants take, so that "descendant of" is two comparisons;
// and sorts each name's objects by number, so that those inside an object
// are found by halving.
void ObjectBuilder::NumberCreated() {
  std::size_t next = 0;
  struct Visit {
    GameObject* object;
    std::size_t child;
  };
  std::vector<Visit> open;
  for (GameObject* root : created_) {
    const Transform* parent = root->transform().parent();
    // Objects under another built one are reached from that parent, so only the topmost start a
    // walk. For A with children B and D, and C inside B, the spans are A 0 to 3, B 1 to 2, C 2 to
    // 2 and D 3 to 3.
    if (parent && IsCreated(parent->gameObject())) continue;
    open.push_back({root, 0});
    creation_[root].first = next++;
    while (!open.empty()) {
      Visit& visit = open.back();
      const auto& children = visit.object->transform().children();
      if (visit.child < children.size()) {
        GameObject* child = &children[visit.child++]->gameObject();
        if (!IsCreated(*child)) continue;
        creation_[child].first = next++;
        // This may move the stack's storage, so `visit` must not be used after it; the loop
        // fetches it afresh.
        open.push_back({child, 0});
      } else {
        creation_[visit.object].last = next - 1;
        open.pop_back();
      }
    }
  }
  // Resolve's binary search relies on this order.
  for (auto& [name, objects] : named_) {
    std::sort(objects.begin(), objects.end(),
              [this](const GameObject* a, const GameObject* b) { return creation_.at(a).first < creation_.at(b).first; });
  }
  // Objects built after this point would have no number, so building has to be finished.
  numbered_ = true;
}

// The descendant of `from` along parts[1…], each step the first child of
// that name, as Transform::FindChild takes it.
GameObject* ObjectBuilder::Follow(GameObject* from, const std::vector<std::string>& parts) const {
  // Starts at 1 because `from` already matched parts[0]; a step that finds nothing makes it null
  // and ends the loop.
  for (std::size_t i = 1; from && i < parts.size(); ++i) {
    if (IsCreated(*from)) {
      const auto child = firstChild_.find(ChildKey{&from->transform(), parts[i]});
      from = child == firstChild_.end() ? nullptr : child->second;
    } else {
      Transform* child = from->transform().FindChild(parts[i]);
      from = child ? &child->gameObject() : nullptr;
    }
  }
  return from;
}

const std::vector<GameObject*>& ObjectBuilder::OthersNamed(const std::string& name) const {
  // Taken once and then kept: objects that join the scene later by other means are not seen.
  if (!othersTaken_) {
    for (GameObject* o : engine_.LiveObjects()) {
      if (!IsCreated(*o)) others_[o->name()].push_back(o);
    }
    othersTaken_ = true;
  }
  static const std::vector<GameObject*> none;
  const auto found = others_.find(name);
  return found == others_.end() ? none : found->second;
}

// Searches inside `near`, then all objects built here, then the rest of the scene, and stops at
// the first stage with a match. Several matches at one stage are an error, not a reason to go on.
// With two objects "Gate" of which one has a child "Lever", "Gate/Lever" is unique though "Gate"
// is not.
GameObject* ObjectBuilder::Resolve(const std::string& name, std::string& error, const GameObject* near) const {
  // A PATH narrows through descendants, as the console's does.
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t slash = name.find('/', start);
    // Without a further slash the count is huge and substr cuts it at the end of the name.
    parts.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::vector<GameObject*> matches;
  auto follow = [&](auto begin, auto end) {
    for (auto it = begin; it != end; ++it) {
      if (GameObject* found = Follow(*it, parts)) matches.push_back(found);
    }
  };
  static const std::vector<GameObject*> none;
  const auto named = named_.find(std::string_view(parts.front()));
  const std::vector<GameObject*>& ours = named == named_.end() ? none : named->second;
  if (near && numbered_ && IsCreated(*near)) {
    // Strictly inside `near`: numbered after it, up to its last descendant.
    const Span span = creation_.at(near);
    const auto number = [this](const GameObject* o) { return creation_.at(o).first; };
    // Searching past span.first leaves out `near` itself. With a span of 1 to 2 and objects
    // numbered 0, 2 and 5, the range holds just number 2.
    const auto first = std::upper_bound(ours.begin(), ours.end(), span.first,
                                        [&](std::size_t n, const GameObject* o) { return n < number(o); });
    const auto last = std::upper_bound(first, ours.end(), span.last,
                                       [&](std::size_t n, const GameObject* o) { return n < number(o); });
    follow(first, last);
  } else if (near) {
    for (GameObject* o : Descendants(*near)) {
      // Passes the one pointer as a range of length one.
      if (o->name() == parts.front()) follow(&o, &o + 1);
    }
  }
  if (matches.empty()) follow(ours.begin(), ours.end());
  if (matches.empty()) {
    const auto& others = OthersNamed(parts.front());
    follow(others.begin(), others.end());
  }
  if (matches.size() == 1) return matches.front();
  error = matches.empty() ? "no object named \"" + name + "\""
                          : "\"" + name + "\" names " + std::to_string(matches.size()) + " objects; give a PATH";
  return nullptr;
}

}  // namespace qv
