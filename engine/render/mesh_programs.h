#pragma once
// The mesh program of each set of material features (shaders::MeshFeature),
// each built the first time a material needs it, so that a surface pays
// per pixel only for what it shows. Owned by the renderer; needs its GL
// context current.

#include "engine/render/shader_variants.h"

namespace qv {

struct Material;

class MeshPrograms : public ShaderVariants {
 public:
  explicit MeshPrograms(GraphicsApi api);

  // What a material asks of its program (For takes it); `textured` when its
  // texture exists.
  static unsigned FeaturesOf(const Material& material, bool textured);
};

}  // namespace qv
