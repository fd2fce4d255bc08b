/*
 * Adds components to objects by type name and finds those already there by the name they report.
 */
#include "engine/scene/component_registry.h"

namespace qv {

Component* ComponentRegistry::Add(GameObject& object, std::string_view name) const {
  const auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.add(object);
}

Component* ComponentRegistry::FindOn(const GameObject& object, std::string_view name) {
  for (const auto& c : object.components()) {
    // Names must match exactly: a derived type that declares its own name is not found under its
    // base's.
    if (c->TypeName() == name) return c.get();
  }
  return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : types_) names.push_back(name);
  return names;
}

}  // namespace qv
