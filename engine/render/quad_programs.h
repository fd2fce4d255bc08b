#pragma once
// The quad program of each kind of quad (shaders::QuadFeature): a sprite, a
// glyph of the distance-field atlas or a flat colour, in the scene or in
// the interface, each built the first time it is drawn, so that a quad pays
// per pixel only for what it shows. Owned by the renderer; needs its GL
// context current.

#include "engine/render/shader_variants.h"

namespace qv {

class QuadPrograms : public ShaderVariants {
 public:
  explicit QuadPrograms(GraphicsApi api);
};

}  // namespace qv
