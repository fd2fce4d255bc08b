#pragma once
// Component types by the name they declare (QV_COMPONENT), so that data such
// as level files can add them to objects. Filled explicitly by whoever
// builds objects from data (the level scenes keep one).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace qv {

class ComponentRegistry {
 public:
  using Adder = std::function<Component*(GameObject&)>;
  using Finder = std::function<Component*(GameObject&)>;

  template <class T>
  void Register() {
    types_[std::string(T::StaticTypeName())] = {[](GameObject& o) -> Component* { return o.AddComponent<T>(); },
                                                [](GameObject& o) -> Component* { return o.GetComponent<T>(); }};
  }
  bool Has(std::string_view name) const { return types_.find(name) != types_.end(); }
  // Adds a new component of the named type; nullptr for an unknown name.
  Component* Add(GameObject& object, std::string_view name) const;
  // The object's component of exactly that type name, or nullptr.
  static Component* FindOn(const GameObject& object, std::string_view name);
  std::vector<std::string> Names() const;

 private:
  struct Type {
    Adder add;
    Finder find;
  };
  std::map<std::string, Type, std::less<>> types_;
};

}  // namespace qv
