#pragma once
// Turns laid-out text into distance-field glyph quads for the interface and
// for 3D text, keeping the glyph atlas of the interface font and its texture.
// Owned by the renderer; GL context current.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/gpu_texture.h"
#include "engine/render/quad_batch.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"

namespace qv {

class TextRenderer {
 public:
  // Maps a point of the text box (origin top-left, y down) to where it is drawn.
  using Placement = std::function<Vec3(Vec2 boxPoint)>;

  explicit TextRenderer(const Font& font);

  const Font& font() const { return font_; }
  // Adds the glyphs of `layout`; `offset` moves them within the box (shadows).
  void Emit(QuadBatch& batch, const TextLayout& layout, float fontSize, const Placement& place, const Color& color,
            float softness = 0, Vec2 offset = {0, 0});
  // Uploads new glyphs, then binds the atlas. Call before flushing text quads.
  void BindAtlas(int unit);

 private:
  const Font& font_;
  GlyphAtlas atlas_;
  GpuTexture texture_;
};

}  // namespace qv
