#pragma once
// Implemented by components whose scene data must hang together beyond what
// each field's type says (a marker that must be set, lists as long as the
// stages). The level loader asks every such component once references are
// resolved, before any callback runs, and refuses the level with the object,
// the component and the field named.

#include <string>

namespace qv {

class LoadCheck {
 public:
  virtual ~LoadCheck() = default;
  // False, with `field` (a declared field's name) and `reason` set, when the
  // data cannot work.
  virtual bool Validate(std::string& field, std::string& reason) const = 0;
};

}  // namespace qv
