#pragma once
// Every material by name: the built-in set of the game's look (course
// stone, trims, props, accents, the balls' shine, glows) plus whatever the
// program defines. "ball:NAME" is made on first use for every ball skin.
// One library per process; read while rendering, written at start-up.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"

namespace qv {

class MaterialLibrary {
 public:
  MaterialLibrary();

  static MaterialLibrary& Global();

  // Adds or replaces the material of that name.
  void Define(const Material& material);
  // The named material, or null when there is none.
  const Material* Find(std::string_view name);
  // The named material, or the plain white one.
  const Material& Get(std::string_view name);
  bool Has(std::string_view name);
  std::vector<std::string> Names() const;

 private:
  void DefineBuiltIns();
  std::map<std::string, Material, std::less<>> materials_;
};

}  // namespace qv
