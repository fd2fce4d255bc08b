/*
 * Ties components, the transform tree and the engine together. Lookups scan components_ from the
 * front; those for children and parents walk the tree through the transforms and repeat that scan
 * on each object they reach. The constructor and Attach are private, which leaves AddComponent as
 * the public way to put a component on an object.
 */
#pragma once
// A scene object: name, tag, layer, its own active flag, one transform and a
// list of components it owns. Created and destroyed through the Engine.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assert.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace qv {

class Engine;

// Named physics and rendering layers. Layer 0 is "Default".
class Layers {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  // Empty for a number out of range as well as for a layer without a name.
  static std::string_view LayerToName(int layer);
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int IgnoreBounce = 8;
  static constexpr int UI = 5;
};

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // The object's own flag only; it can be true while an inactive ancestor keeps the object
  // inactive.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // Counts the changes of any object's own active flag, for caches of what is shown.
  static std::uint64_t ActivationChanges();

  Transform& transform() const { return *transform_; }
  Engine& engine() const { return *engine_; }
  // True once Destroy was asked for; such an object is gone for lookups.
  bool IsDestroyed() const { return destroyPending_; }
  bool IsPersistent() const { return persistent_; }

  // The object owns the new component and the caller only borrows the pointer. T's constructor
  // runs before Attach sets gameObject_, so it must not use gameObject() or transform().
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  // T may be a base class: the first component that is a T or derives from it is returned.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = ComponentAs<T>(c.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* typed = ComponentAs<T>(c.get())) found.push_back(typed);
    }
    return found;
  }
  // Depth first, this object included; inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Looks at the ancestors too, so under an inactive parent the search ends here, even if this
    // object's own flag is set. An inactive child closes off only its own branch.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    // A child's whole branch is searched before its next sibling, so a deep match under the first
    // child wins over a direct match in the second.
    for (Transform* child : transform_->children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // Starts with this object itself, so the nearest match wins. Active flags play no part.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Adding a component can reallocate this vector, so a loop over it must not attach to the same
  // object.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  GameObject(Engine& engine, std::string name, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component);
  // One vector is passed down the whole recursion, so matches come in depth-first order, an
  // object's own before its children's.
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* typed = ComponentAs<T>(c.get())) found.push_back(typed);
    }
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(found, includeInactive);
  }

  // Not owned, and set from a reference.
  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = Layers::Default;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool removing_ = false;
  bool persistent_ = false;
  int sceneSerial_ = 0;
  std::size_t slot_ = 0;
  // Points at the component that components_ owns, kept apart so that transform() needs no search.
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
};



}  // namespace qv
