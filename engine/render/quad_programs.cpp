#include "engine/render/quad_programs.h"

#include "engine/core/log.h"

namespace qv {
namespace {

bool Valid(unsigned features) {
  return features < shaders::quadFeatureSets && (features & shaders::quadModes) <= shaders::quadFlat;
}

}  // namespace

bool QuadPrograms::Prepare(unsigned features, std::string& error) {
  if (!Valid(features)) {
    error = "shader quad: no such kind " + std::to_string(features);
    return false;
  }
  if (programs_[features]) return true;
  auto program = std::make_unique<ShaderProgram>();
  const std::string name = std::string(shaders::quad.name) + " (" + std::to_string(features) + ")";
  if (!program->Build(api_, name, shaders::quad.vertex, shaders::quad.fragment, error,
                      shaders::QuadDefines(features))) {
    failed_[features] = true;
    return false;
  }
  programs_[features] = std::move(program);
  return true;
}

ShaderProgram* QuadPrograms::For(unsigned features) {
  if (!Valid(features)) return nullptr;
  if (!programs_[features] && !failed_[features]) {
    std::string error;
    if (!Prepare(features, error)) Log::Error("render: " + error);
  }
  return programs_[features].get();
}

bool QuadPrograms::BuildAll(std::string& error) {
  for (unsigned features = 0; features < shaders::quadFeatureSets; ++features) {
    if (Valid(features) && !Prepare(features, error)) return false;
  }
  return true;
}

}  // namespace qv
