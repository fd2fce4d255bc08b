#include "engine/render/mesh_programs.h"

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace qv {

unsigned MeshPrograms::FeaturesOf(const Material& m, bool textured) {
  unsigned features = 0;
  if (textured) features |= shaders::meshTexture;
  if (m.vertexColor) features |= shaders::meshVertexColor;
  if (m.lit) {
    features |= shaders::meshLit;
    if (m.specular > 0) features |= shaders::meshSpecular;
  }
  return features;
}

bool MeshPrograms::Prepare(unsigned features, std::string& error) {
  if (features >= programs_.size()) {
    error = "shader mesh: no such feature set " + std::to_string(features);
    return false;
  }
  if (programs_[features]) return true;
  auto program = std::make_unique<ShaderProgram>();
  const std::string name = std::string(shaders::mesh.name) + " (" + std::to_string(features) + ")";
  if (!program->Build(api_, name, shaders::mesh.vertex, shaders::mesh.fragment, error,
                      shaders::MeshDefines(features))) {
    failed_[features] = true;
    return false;
  }
  programs_[features] = std::move(program);
  return true;
}

ShaderProgram* MeshPrograms::For(unsigned features) {
  if (features >= programs_.size()) return nullptr;
  if (!programs_[features] && !failed_[features]) {
    std::string error;
    if (!Prepare(features, error)) Log::Error("render: " + error);
  }
  return programs_[features].get();
}

bool MeshPrograms::BuildAll(std::string& error) {
  for (unsigned features = 0; features < programs_.size(); ++features) {
    const bool canonical = (features & shaders::meshLit) || !(features & shaders::meshSpecular);
    if (canonical && !Prepare(features, error)) return false;
  }
  return true;
}

}  // namespace qv
