#pragma once
// A generated mesh named by its generator and parameters, as a level file
// writes it on a MeshRenderer. Which parameters a generator reads:
//   box, roundedBox, ramp     size (x, y, z); roundedBox: thickness = corner radius
//   curve                     size.x wide, size.y thick, size.z along the arc of `radius`
//                             (signed: positive bends to +x), starting at the origin along +z
//   plane                     size.x by size.z
//   quad                      size.x by size.y
//   cylinder, cone, capsule   radius, height
//   sphere, ball              radius
//   torus                     radius (ring), thickness (tube)
//   star                      radius (outer), innerRadius, thickness (depth)
//   chevron                   size.x wide, size.z long, size.y thick; thickness = bar width
//   fanBlades                 radius
//   bollard, barrel, button   radius, height
//   laserBeam                 size.x long, thickness = width
//   securityCamera            size.z long
//   basket                    (fixed proportions)
//   mountains, canyon         radius (inner), size.x (outer radius), height (peaks), seed
// `segments` (0 = the generator's default) sets the roundness.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh_data.h"

namespace qv {

struct MeshRecipe {
  std::string mesh = "box";
  Vec3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 1;
  float thickness = 0.1f;
  float innerRadius = 0.2f;
  int segments = 0;
  int seed = 1;

  // Equal recipes build equal meshes, so the renderer uploads each once.
  std::string Key() const;

  static MeshRecipe Box(const Vec3& size) {
    MeshRecipe recipe;
    recipe.size = size;
    return recipe;
  }
};

std::vector<std::string> MeshGeneratorNames();
bool HasMeshGenerator(const std::string& name);

// The mesh the recipe describes; nullopt with `error` naming the generator
// when it is unknown.
std::optional<MeshData> BuildMesh(const MeshRecipe& recipe, std::string& error);

}  // namespace qv
