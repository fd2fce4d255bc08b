#pragma once
// The quad program of each kind of quad (shaders::QuadFeature): a sprite, a
// glyph of the distance-field atlas or a flat colour, in the scene or in
// the interface, each built the first time it is drawn, so that a quad pays
// per pixel only for what it shows. Owned by the renderer; needs its GL
// context current.

#include <array>
#include <memory>
#include <string>

#include "engine/render/gl_api.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_sources.h"

namespace qv {

class QuadPrograms {
 public:
  explicit QuadPrograms(GraphicsApi api) : api_(api) {}

  // The program for `features`, built now if it is the first time; null
  // when it does not build, which is reported once.
  ShaderProgram* For(unsigned features);
  // Builds the program for `features` unless it is built; false with
  // `error` naming it and the compiler's log when it does not build.
  bool Prepare(unsigned features, std::string& error);
  // Builds every kind now; false with `error` naming the first that failed.
  bool BuildAll(std::string& error);

 private:
  GraphicsApi api_;
  std::array<std::unique_ptr<ShaderProgram>, shaders::quadFeatureSets> programs_;
  std::array<bool, shaders::quadFeatureSets> failed_{};
};

}  // namespace qv
