/*
 * Packs distance-field bitmaps of glyphs into one growing image and works out where to draw them.
 * Both GetGlyph and Warm go through Rasterize, which only reads the font, and Insert, which finds
 * a place on a shelf, copies the pixels and records the glyph. FindPlace calls Grow when no shelf
 * has room, and Grow recomputes the UVs of every recorded glyph. Changes to the pixels or the
 * image size set dirty_, which tells the renderer to upload again.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/parallel_for.h"

namespace qv {
namespace {

// Empty pixels between neighbours so that filtering never picks up the next glyph.
constexpr int glyphSpacing = 1;

std::u32string BuildPrewarmedCharacters() {
  std::u32string characters;
  // The range from 0x7F to 0x9F is left out: it holds control characters, which have nothing to
  // draw.
  for (char32_t c = 0x20; c <= 0x7E; ++c) characters.push_back(c);
  // Latin-1: accented letters and signs such as ° and ×.
  for (char32_t c = 0xA0; c <= 0xFF; ++c) characters.push_back(c);
  characters += U"\u0152\u0153\u0178";                                // Œ œ Ÿ
  characters += U"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026";  // – — ‘ ’ “ ” • …
  characters += U"\u20AC\u2122\u2190\u2191\u2192\u2193";              // € ™ and arrows
  characters.push_back(replacementCharacter);
  return characters;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, float baseSize, int padding, int initialImageSize)
    : font_(font),
      baseSize_(baseSize),
      padding_(padding),
      width_(initialImageSize),
      height_(initialImageSize),
      pixels_(static_cast<std::size_t>(initialImageSize) * initialImageSize, 0) {
  QV_ASSERT(baseSize > 0 && padding > 0, "glyphs need a size and room for their distance field");
  QV_ASSERT(initialImageSize > 0 && initialImageSize <= maxImageSize, "atlas image size out of range");
  // Runs last, since packing needs the image and the font reference in place.
  Warm(PrewarmedCharacters());
}

std::u32string_view GlyphAtlas::PrewarmedCharacters() {
  static const std::u32string characters = BuildPrewarmedCharacters();
  return characters;
}

// The reference stays good while more glyphs are added, because unordered_map does not move its
// elements when it rehashes.
const Glyph& GlyphAtlas::GetGlyph(char32_t codePoint) {
  if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) return found->second;
  // The test for the replacement character itself ends the recursion when the font lacks U+FFFD
  // too.
  if (codePoint != replacementCharacter && !font_.HasGlyph(codePoint)) {
    // Share the replacement's pixels so that unknown scripts cannot fill the atlas.
    Glyph alias = GetGlyph(replacementCharacter);
    // The copy has the same pixel rectangle as the replacement, so Grow can refresh its UVs like
    // those of any other entry.
    alias.codePoint = codePoint;
    return glyphs_.emplace(codePoint, alias).first->second;
  }
  Pending pending = Rasterize(codePoint);
  Insert(pending);
  return glyphs_.at(codePoint);
}

// Works in three passes: pick the code points not yet held, rasterise them in parallel, then pack
// them one by one.
void GlyphAtlas::Warm(std::u32string_view codePoints) {
  std::vector<char32_t> drawn;
  for (char32_t c : codePoints) {
    if (glyphs_.contains(c)) continue;
    if (c != replacementCharacter && !font_.HasGlyph(c)) {
      GetGlyph(c);
      continue;
    }
    drawn.push_back(c);
    // A duplicate in the input must not be packed twice.
    glyphs_.emplace(c, Glyph{});
  }
  // Distance fields are slow to make (the prewarmed set alone held up the
  // window's first frame) and independent of one another; packing stays in order.
  std::vector<Pending> pending(drawn.size());
  // Each job writes only its own slot of a vector already at full size, and glyphs_ is not touched
  // until all are done, so the jobs need no lock.
  ParallelFor(static_cast<int>(drawn.size()),
              [&](int i) { pending[static_cast<std::size_t>(i)] = Rasterize(drawn[static_cast<std::size_t>(i)]); });
  // Tallest first fills each shelf with glyphs of about its height.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const Pending& a, const Pending& b) { return a.bitmap.height > b.bitmap.height; });
  // Replaces the empty placeholders made above with the real glyphs.
  for (Pending& glyph : pending) Insert(glyph);
}

GlyphAtlas::Pending GlyphAtlas::Rasterize(char32_t codePoint) const {
  return {codePoint, font_.RasterizeDistanceField(codePoint, baseSize_, padding_)};
}

void GlyphAtlas::Insert(Pending& pending) {
  const GlyphBitmap& bitmap = pending.bitmap;
  Glyph glyph;
  glyph.codePoint = pending.codePoint;
  glyph.advance = font_.Advance(pending.codePoint, baseSize_);
  glyph.offset = {static_cast<float>(bitmap.offsetX), static_cast<float>(bitmap.offsetY)};
  int x = 0, y = 0;
  // A space has no bitmap but still gets an entry, since its advance moves the pen.
  if (bitmap.width > 0 && bitmap.height > 0) {
    if (FindPlace(bitmap.width, bitmap.height, x, y)) {
      Blit(bitmap, x, y);
      glyph.x = x;
      glyph.y = y;
      glyph.width = bitmap.width;
      glyph.height = bitmap.height;
      // Comes after FindPlace, which may have grown the image; the glyph is not in glyphs_ yet, so
      // Grow could not update it.
      UpdateUvs(glyph);
    } else if (!reportedFull_) {
      reportedFull_ = true;
      Log::Error("glyph atlas is full at " + std::to_string(maxImageSize) +
                 " px; further glyphs are not drawn");
    }
  }
  // Recorded even when no place was found: the glyph then has zero size but keeps its advance, and
  // GetGlyph doesn't rasterise it again at each call.
  glyphs_[pending.codePoint] = glyph;
}

// Picks the lowest shelf that fits, opens a new one or grows the image, and tries again until the
// glyph is placed or the image is at its limit. The spacing is added to the right and below.
bool GlyphAtlas::FindPlace(int width, int height, int& x, int& y) {
  const int paddedWidth = width + glyphSpacing, paddedHeight = height + glyphSpacing;
  for (;;) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
      const bool fits = shelf.height >= paddedHeight && shelf.nextX + paddedWidth <= width_;
      if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    // Shelves are stacked downwards without gaps, so the last one's lower edge is where free rows
    // begin.
    const int bottom = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    const bool roomForShelf = bottom + paddedHeight <= height_ && paddedWidth <= width_;
    // A much taller shelf wastes its height; open a new one while there is room.
    if (roomForShelf && (!best || best->height * 2 > paddedHeight * 3)) {
      shelves_.push_back({bottom, paddedHeight, 0});
      best = &shelves_.back();
    }
    if (best) {
      x = best->nextX;
      y = best->y;
      best->nextX += paddedWidth;
      return true;
    }
    if (!Grow()) return false;
  }
}

// Doubles one side at a time, width first when the image is square: 512 x 512 becomes 1024 x 512,
// then 1024 x 1024. More width lengthens the existing shelves; more height makes room for new
// ones.
bool GlyphAtlas::Grow() {
  if (width_ >= maxImageSize && height_ >= maxImageSize) return false;
  if (height_ < width_) {
    // Rows stay where they are; the new ones below start empty.
    height_ *= 2;
    pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
  } else {
    const int oldWidth = width_;
    width_ *= 2;
    // A wider image changes where each row starts in the flat array, so the rows are copied one at
    // a time into a zeroed buffer.
    std::vector<std::uint8_t> wider(static_cast<std::size_t>(width_) * height_, 0);
    for (int row = 0; row < height_; ++row) {
      std::memcpy(&wider[static_cast<std::size_t>(row) * width_],
                  &pixels_[static_cast<std::size_t>(row) * oldWidth], static_cast<std::size_t>(oldWidth));
    }
    pixels_ = std::move(wider);
  }
  // The pixel rectangles stay the same, but UVs are fractions of the image size and would point at
  // the wrong place.
  for (auto& [codePoint, glyph] : glyphs_) UpdateUvs(glyph);
  dirty_ = true;
  return true;
}

// The rectangle must come from FindPlace, which keeps it inside the image; nothing is checked
// here.
void GlyphAtlas::Blit(const GlyphBitmap& bitmap, int x, int y) {
  for (int row = 0; row < bitmap.height; ++row) {
    std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * width_ + x],
                &bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width],
                static_cast<std::size_t>(bitmap.width));
  }
  dirty_ = true;
}

void GlyphAtlas::UpdateUvs(Glyph& glyph) const {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  glyph.uvMin = {glyph.x / w, glyph.y / h};
  glyph.uvMax = {(glyph.x + glyph.width) / w, (glyph.y + glyph.height) / h};
}

// Scales from the base size: at base 48 and font size 24 the factor is 0.5, so a bitmap 40 pixels
// wide covers 20. The offset shrinks with it, which keeps the glyph on its baseline.
AtlasQuad GlyphAtlas::QuadFor(const Glyph& glyph, Vec2 origin, float fontSize) const {
  const float scale = fontSize / baseSize_;
  const Vec2 min = origin + glyph.offset * scale;
  const Vec2 size{glyph.width * scale, glyph.height * scale};
  return {min, min + size, glyph.uvMin, glyph.uvMax};
}

}  // namespace qv
