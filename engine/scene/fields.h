#pragma once
// Declared fields of a component. Each component lists its public fields once,
// in DeclareFields; the same list serves the level loader, the console's
// `print` and any inspector. Entries point into the live component.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_registry.h"

namespace qv {

class GameObject;
class Component;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  ObjectRef,      // Handle<GameObject>
  ComponentRef,   // Handle<T> of a component type
  Enum,           // an int-sized enum written by name
  IntList,
  FloatList,
  Vec3List,
  ObjectRefList,
  ComponentRefList,
};

// How a reference field finds and stores its target; one per referenced type.
struct ReferenceOps {
  // The component of the wanted type on `object`, or nullptr.
  Component* (*find)(GameObject& object);
  void (*set)(void* field, Component* component);
  void (*append)(void* list, Component* component);
  std::size_t (*size)(const void* list);
  Component* (*at)(const void* list, std::size_t index);
  Component* (*get)(const void* field);
  void (*clear)(void* list);
};

struct FieldEntry {
  std::string name;
  FieldKind kind;
  void* value;                        // points at the member
  const ReferenceOps* refs = nullptr; // component references only
  const std::vector<std::string_view>* enumNames = nullptr;  // enums only, indexed by value
};

// The first component of `object` that `match` accepts, or nullptr.
Component* FirstComponentWhere(GameObject& object, bool (*match)(const Component*));

// Needs T complete where a Handle<T> field is declared (include its header).
template <class T>
const ReferenceOps& ReferenceOpsFor() {
  static const ReferenceOps ops{
      [](GameObject& object) -> Component* {
        return FirstComponentWhere(object, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
      },
      [](void* field, Component* c) { *static_cast<Handle<T>*>(field) = Handle<T>(dynamic_cast<T*>(c)); },
      [](void* list, Component* c) { static_cast<std::vector<Handle<T>>*>(list)->push_back(dynamic_cast<T*>(c)); },
      [](const void* list) { return static_cast<const std::vector<Handle<T>>*>(list)->size(); },
      [](const void* list, std::size_t i) -> Component* {
        return (*static_cast<const std::vector<Handle<T>>*>(list))[i].Get();
      },
      [](const void* field) -> Component* { return static_cast<const Handle<T>*>(field)->Get(); },
      [](void* list) { static_cast<std::vector<Handle<T>>*>(list)->clear(); },
  };
  return ops;
}

class FieldList {
 public:
  void Add(std::string_view name, bool& v) { Push(name, FieldKind::Bool, &v); }
  void Add(std::string_view name, int& v) { Push(name, FieldKind::Int, &v); }
  void Add(std::string_view name, float& v) { Push(name, FieldKind::Float, &v); }
  void Add(std::string_view name, std::string& v) { Push(name, FieldKind::String, &v); }
  void Add(std::string_view name, Vec2& v) { Push(name, FieldKind::Vec2, &v); }
  void Add(std::string_view name, Vec3& v) { Push(name, FieldKind::Vec3, &v); }
  void Add(std::string_view name, Color& v) { Push(name, FieldKind::Color, &v); }
  void Add(std::string_view name, std::vector<int>& v) { Push(name, FieldKind::IntList, &v); }
  void Add(std::string_view name, std::vector<float>& v) { Push(name, FieldKind::FloatList, &v); }
  void Add(std::string_view name, std::vector<Vec3>& v) { Push(name, FieldKind::Vec3List, &v); }
  void Add(std::string_view name, Handle<GameObject>& v) { Push(name, FieldKind::ObjectRef, &v); }
  void Add(std::string_view name, std::vector<Handle<GameObject>>& v) { Push(name, FieldKind::ObjectRefList, &v); }
  template <class T>
  void Add(std::string_view name, Handle<T>& v) {
    Push(name, FieldKind::ComponentRef, &v, &ReferenceOpsFor<T>());
  }
  template <class T>
  void Add(std::string_view name, std::vector<Handle<T>>& v) {
    Push(name, FieldKind::ComponentRefList, &v, &ReferenceOpsFor<T>());
  }

  // An enum whose values are 0 .. names.size()-1, read and printed by name.
  template <class E>
  void AddEnum(std::string_view name, E& v, const std::vector<std::string_view>& names) {
    static_assert(sizeof(E) == sizeof(int), "enum fields are stored as ints");
    entries_.push_back({std::string(name), FieldKind::Enum, &v, nullptr, &names});
  }

  const std::vector<FieldEntry>& Entries() const { return entries_; }
  const FieldEntry* Find(std::string_view name) const;

 private:
  void Push(std::string_view name, FieldKind kind, void* value, const ReferenceOps* refs = nullptr) {
    entries_.push_back({std::string(name), kind, value, refs});
  }
  std::vector<FieldEntry> entries_;
};

// Console formatting: `true`, `3`, `0.25`, `"text"`, `(0, -800, 0)`, an
// object's name or `none`, lists in brackets.
std::string FormatField(const FieldEntry& entry);
std::string FormatFloat(float value);
std::string FormatVec3(const Vec3& value);
std::string FormatVec2(const Vec2& value);
std::string FormatColor(const Color& value);
std::string_view FieldKindName(FieldKind kind);

}  // namespace qv
