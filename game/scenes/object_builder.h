#pragma once
// Builds scene objects from JSON object descriptions (name, placement, tag,
// layer, components with their declared fields, children, prefab instances),
// then resolves references by name. Runs inside an engine batch, so no
// component sees a callback before every field is set; a LevelError thrown
// here makes the engine throw the whole build away.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/json_fields.h"
#include "game/scenes/prefab_library.h"

namespace qv {

class ObjectBuilder : public ObjectNames {
 public:
  // Objects nest no deeper than this, counting from the scene's root, so
  // that nothing that walks a hierarchy (transforms, activation, teardown)
  // runs out of stack. Courses today go no more than 5 levels down.
  static constexpr int maxObjectDepth = 32;

  ObjectBuilder(Engine& engine, const ComponentRegistry& components, const PrefabLibrary& prefabs, std::string file);

  // Builds one description (and its children) under `parent`.
  GameObject& Build(const nlohmann::json& description, const JsonSource& source, Transform* parent = nullptr);
  // Builds a list of descriptions; a "parent" key names an earlier object.
  void BuildAll(const nlohmann::json& list, const JsonSource& source, Transform* parent = nullptr);
  // Call once everything is built: resolves references, then asks every
  // component that implements LoadCheck whether its data hangs together.
  void ResolveReferences();

  // Objects built here first, then anything else in the scene.
  GameObject* Resolve(const std::string& name, std::string& error, const GameObject* near = nullptr) const override;
  const std::vector<GameObject*>& created() const { return created_; }
  const std::string& file() const { return file_; }

 private:
  // A prefab instance laid over its prefab, without the instance's own children.
  nlohmann::json Expand(const nlohmann::json& description, const JsonSource& source, int depth) const;
  void ApplyComponents(GameObject& object, const nlohmann::json& components, const JsonSource& source);
  void ApplyFields(Component& component, const nlohmann::json& fields, const JsonSource& source);
  void CheckComponents() const;

  // Lookups by name cost the same however large the course: objects built
  // here are kept by name, by parent and child name, and (once all exist)
  // by their place in reading order.
  void Remember(GameObject& object);
  bool IsCreated(const GameObject& object) const;
  static int Depth(const Transform* parent);
  void NumberCreated();
  GameObject* Follow(GameObject* from, const std::vector<std::string>& parts) const;
  const std::vector<GameObject*>& OthersNamed(const std::string& name) const;

  struct Described {
    Handle<Component> component;
    JsonSource source;  // where its fields were written
  };
  struct Span {
    std::size_t first = 0;  // the object's number in reading order
    std::size_t last = 0;   // that of its last descendant
  };

  Engine& engine_;
  const ComponentRegistry& components_;
  const PrefabLibrary& prefabs_;
  std::string file_;
  std::vector<GameObject*> created_;
  std::vector<PendingReference> references_;
  std::vector<Described> described_;
  // Keyed by views of the objects' own names, which do not change while
  // the course is built.
  struct ChildKey {
    const Transform* parent;
    std::string_view name;
    bool operator==(const ChildKey&) const = default;
  };
  struct ChildKeyHash {
    std::size_t operator()(const ChildKey& key) const {
      return std::hash<const void*>()(key.parent) * 31 + std::hash<std::string_view>()(key.name);
    }
  };
  std::unordered_map<std::string_view, std::vector<GameObject*>> named_;
  std::unordered_map<ChildKey, GameObject*, ChildKeyHash> firstChild_;
  std::unordered_map<const GameObject*, Span> creation_;
  bool numbered_ = false;
  // The scene's other objects by name, taken at the first lookup that needs them.
  mutable std::unordered_map<std::string, std::vector<GameObject*>> others_;
  mutable bool othersTaken_ = false;
};

}  // namespace qv
