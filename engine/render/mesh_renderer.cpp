/*
 * Binds the renderer's generator parameters, materials and colour to their level-file keys, and
 * offers CreateProp as the way to build the same kind of object from code. Materials are picked by
 * slot, and the tint is worked out on request from the public colour and the stored property
 * block.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"

namespace qv {

// `mesh` belongs to the recipe base, which a member initialiser cannot reach, so the body assigns
// it.
MeshRenderer::MeshRenderer(std::string meshName, std::string materialName) : material(std::move(materialName)) {
  mesh = std::move(meshName);
}

void MeshRenderer::DeclareFields(FieldList& fields) {
  fields.Add("mesh", mesh);
  fields.Add("size", size);
  fields.Add("radius", radius);
  fields.Add("height", height);
  fields.Add("thickness", thickness);
  fields.Add("innerRadius", innerRadius);
  fields.Add("segments", segments);
  fields.Add("seed", seed);
  fields.Add("material", material);
  fields.Add("material2", material2);
  fields.Add("color", color);
  fields.Add("sortOffset", sortOffset);
}

const std::string& MeshRenderer::MaterialName(int slot) const {
  return (slot == 1 && !material2.empty()) ? material2 : material;
}

void MeshRenderer::SetMaterial(int slot, std::string name) {
  (slot == 1 ? material2 : material) = std::move(name);
}

// Multiplied channel by channel, alpha included: 0.5 in both gives 0.25.
Color MeshRenderer::EffectiveTint() const {
  const Color block = block_.GetColor(MaterialPropertyBlock::tintColor);
  return {color.r * block.r, color.g * block.g, color.b * block.b, color.a * block.a};
}

GameObject& CreateProp(Engine& engine, std::string name, const MeshRecipe& recipe, std::string material,
                       const Vec3& position, const Vec3& euler, std::string material2) {
  GameObject& object = engine.CreateObject(std::move(name));
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles(euler);
  auto* renderer = object.AddComponent<MeshRenderer>();
  renderer->SetMesh(recipe);
  renderer->material = std::move(material);
  renderer->material2 = std::move(material2);
  return object;
}

}  // namespace qv
