/*
 * Maps a material to the feature bits that select its shader program. FeaturesOf sets the specular
 * bit only inside the lit branch, so it never asks for a combination that Exists rejects.
 */
#include "engine/render/mesh_programs.h"

#include "engine/render/material.h"

namespace qv {
namespace {

// Highlights come only with lighting.
bool Exists(unsigned features) { return (features & shaders::meshLit) || !(features & shaders::meshSpecular); }

}  // namespace

MeshPrograms::MeshPrograms(GraphicsApi api)
    : ShaderVariants(api, {&shaders::mesh, shaders::meshFeatureSets, shaders::MeshDefines, Exists, "feature set"}) {}

unsigned MeshPrograms::FeaturesOf(const Material& m, bool textured) {
  unsigned features = 0;
  if (textured) features |= shaders::meshTexture;
  if (m.vertexColor) features |= shaders::meshVertexColor;
  if (m.lit) {
    features |= shaders::meshLit;
    // Zero specular keeps the cheaper program.
    if (m.specular > 0) features |= shaders::meshSpecular;
  }
  return features;
}

}  // namespace qv
