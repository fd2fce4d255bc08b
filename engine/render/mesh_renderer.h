#pragma once
// Draws a generated mesh with up to two materials (slot 0 and slot 1, the
// balls' skin and shine). Owned by its object. Level files write:
//   {"MeshRenderer": {"mesh": "box", "size": [2, 0.2, 10],
//                     "material": "road", "material2": "trim", "color": "#ffffff"}}
// Fields: mesh, size, radius, height, thickness, innerRadius, segments, seed
// (the generator's parameters, see mesh_recipe.h), material and material2
// (names in the MaterialLibrary; empty material2 means slot 1 reuses slot 0),
// color (multiplies the materials' colour), sortOffset (added to the camera
// distance of transparent slots, to settle ties).

#include <string>

#include "engine/render/material_property_block.h"
#include "engine/render/mesh_recipe.h"
#include "engine/scene/component.h"

namespace qv {

class Engine;
class GameObject;

// The generator's parameters are the renderer's own fields: it is a recipe.
class MeshRenderer : public Behaviour, public MeshRecipe {
  QV_COMPONENT("MeshRenderer")
 public:
  MeshRenderer() = default;
  MeshRenderer(std::string meshName, std::string materialName);
  void DeclareFields(FieldList& fields) override;

  const MeshRecipe& Recipe() const { return *this; }
  void SetMesh(const MeshRecipe& recipe) { static_cast<MeshRecipe&>(*this) = recipe; }
  // Slot 0 or 1.
  const std::string& MaterialName(int slot) const;
  void SetMaterial(int slot, std::string name);

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  // The renderer's colour times the block's "_TintColor".
  Color EffectiveTint() const;

  std::string material = "default";
  std::string material2;
  Color color{1, 1, 1, 1};
  float sortOffset = 0;

 private:
  MaterialPropertyBlock block_;
};

// A new object at `position` (local, turned by `euler` degrees) showing the
// mesh of `recipe`: scenery built in code rather than from a level file.
GameObject& CreateProp(Engine& engine, std::string name, const MeshRecipe& recipe, std::string material,
                       const Vec3& position, const Vec3& euler = {0, 0, 0}, std::string material2 = {});

}  // namespace qv
