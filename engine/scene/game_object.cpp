/*
 * Builds an object around its transform, attaches components and works out from the flags up the
 * chain of parents whether the object is active. The constructor puts the transform first in
 * components_, and the destructor takes it out last. A changed active flag or a new component is
 * stored first and then reported to the engine, which therefore sees the new state.
 */
#include "engine/scene/game_object.h"

#include <array>

#include "engine/core/engine.h"

namespace qv {

namespace {
std::uint64_t activationChanges = 0;
}  // namespace

std::uint64_t GameObject::ActivationChanges() { return activationChanges; }
namespace {
// The layers the engine knows by name; the rest are free.
constexpr std::array<std::string_view, 32> layerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ignore Bounce",
};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Free layers have empty names in the table, so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < layerNames.size(); ++i) {
    if (layerNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(layerNames.size())) return {};
  return layerNames[static_cast<std::size_t>(layer)];
}

GameObject::GameObject(Engine& engine, std::string name, std::unique_ptr<Transform> transform)
    : engine_(&engine), name_(std::move(name)), transform_(transform.get()) {
  // transform_ already holds the raw pointer, so the move below may empty the parameter.
  transform->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // The transform goes last: other components' destructors may still read it.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

Component* FirstComponentWhere(GameObject& object, bool (*match)(const Component*)) {
  for (const auto& c : object.components()) {
    if (match(c.get())) return c.get();
  }
  return nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes, so that the engine can compare: under an inactive parent
  // it is false both before and after.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  ++activationChanges;
  engine_->ObjectActivationChanged(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  QV_ASSERT(!dynamic_cast<Transform*>(component.get()), "an object has exactly one transform");
  component->gameObject_ = this;
  // Stays valid after the move, which passes on the pointer and leaves the component in place.
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_->ComponentAttached(*this, ref);
}

}  // namespace qv
