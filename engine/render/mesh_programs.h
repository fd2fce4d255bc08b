#pragma once
// The mesh program of each set of material features (shaders::MeshFeature),
// each built the first time a material needs it, so that a surface pays
// per pixel only for what it shows. Owned by the renderer; needs its GL
// context current.

#include <array>
#include <memory>
#include <string>

#include "engine/render/gl_api.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_sources.h"

namespace qv {

struct Material;

class MeshPrograms {
 public:
  explicit MeshPrograms(GraphicsApi api) : api_(api) {}

  // What a material asks of its program; `textured` when its texture exists.
  static unsigned FeaturesOf(const Material& material, bool textured);
  // The program for `features` (as FeaturesOf gives them), built now if it
  // is the first time; null when it does not build, which is reported once.
  ShaderProgram* For(unsigned features);
  // Builds the program for `features` unless it is built; false with
  // `error` naming it and the compiler's log when it does not build.
  bool Prepare(unsigned features, std::string& error);
  // Builds every set now; false with `error` naming the first that failed.
  bool BuildAll(std::string& error);

 private:
  GraphicsApi api_;
  std::array<std::unique_ptr<ShaderProgram>, shaders::meshFeatureSets> programs_;
  std::array<bool, shaders::meshFeatureSets> failed_{};
};

}  // namespace qv
