/*
 * Emit turns laid-out glyphs into quads in the caller's batch, fetching each glyph from the atlas
 * on the way. BindAtlas then uploads the atlas if it changed, so it has to run after the Emit
 * calls whose quads are about to be flushed.
 */
#include "engine/render/text_renderer.h"

namespace qv {

TextRenderer::TextRenderer(const Font& font) : font_(font), atlas_(font) {}

void TextRenderer::Emit(QuadBatch& batch, const TextLayout& layout, float fontSize, const Placement& place,
                        const Color& color, float softness, Vec2 offset) {
  for (const GlyphQuad& g : layout.glyphs) {
    const Glyph& glyph = atlas_.GetGlyph(g.codePoint);
    // Glyphs with no picture, such as a space, need no quad.
    if (glyph.width == 0 || glyph.height == 0) continue;
    const AtlasQuad q = atlas_.QuadFor(glyph, g.origin + offset, fontSize);
    // Box y runs down: min is the top-left corner.
    const std::array<Vec3, 4> corners = {place({q.min.x, q.max.y}), place({q.min.x, q.min.y}),
                                         place({q.max.x, q.min.y}), place({q.max.x, q.max.y})};
    batch.Add(corners, q.uvMin, q.uvMax, color, QuadMode::DistanceField, softness);
  }
}

void TextRenderer::BindAtlas(int unit) {
  // The id test covers the first bind, before a texture exists.
  if (atlas_.IsDirty() || texture_.id() == 0) {
    texture_.UploadRed(atlas_.Width(), atlas_.Height(), atlas_.Pixels().data());
    atlas_.ClearDirty();
  }
  texture_.Bind(unit);
}

}  // namespace qv
