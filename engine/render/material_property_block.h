#pragma once
// Per-renderer values that override a material's without changing it, as the
// game writes them each step ("_TintColor" multiplies the renderer's colour).
// A plain value, copied into the renderer by SetPropertyBlock.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace qv {

class MaterialPropertyBlock {
 public:
  static constexpr std::string_view tintColor = "_TintColor";

  void SetColor(std::string_view name, const Color& color) { colors_[std::string(name)] = color; }
  bool HasColor(std::string_view name) const { return colors_.find(std::string(name)) != colors_.end(); }
  // White when unset.
  Color GetColor(std::string_view name) const {
    auto it = colors_.find(std::string(name));
    return it == colors_.end() ? Color() : it->second;
  }
  void Clear() { colors_.clear(); }
  bool Empty() const { return colors_.empty(); }

 private:
  std::map<std::string, Color> colors_;
};

}  // namespace qv
