#pragma once
// Glyphs of one font rasterised once, at a base size, as signed distance
// fields packed on shelves into a single-channel image; owned by the
// interface, which keeps it next to its Font (the font must outlive it).
//
// Why distance fields: the same bitmaps stay crisp from small labels to the
// large countdown. The renderer samples the red channel and draws where the
// value is above edgeValue; the value changes by 'padding' steps of
// (edgeValue / padding) per base pixel, which sets the width of the smoothing.
//
// Image rows run top to bottom: row 0 is the first row of Pixels() and v = 0.
// Growing the image keeps every glyph's pixels where they were (only UVs
// change), so a glyph reference stays valid and just needs re-reading.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font.h"

namespace qv {

// Where one glyph sits in the atlas and how to place its bitmap.
struct Glyph {
  char32_t codePoint = 0;
  // Pixel rectangle in the image; zero-sized for glyphs without ink (space).
  int x = 0, y = 0, width = 0, height = 0;
  Vec2 uvMin{0, 0};
  Vec2 uvMax{0, 0};
  // Top-left corner of the bitmap relative to the pen origin, y down, in base pixels.
  Vec2 offset{0, 0};
  float advance = 0;
};

// A glyph drawn at some size: screen rectangle (y down) and atlas UVs.
struct AtlasQuad {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 uvMin{0, 0};
  Vec2 uvMax{0, 0};
};

class GlyphAtlas {
 public:
  static constexpr float defaultBaseSize = 48;
  static constexpr int defaultPadding = 6;
  static constexpr int defaultImageSize = 512;
  static constexpr int maxImageSize = 4096;
  static constexpr float edgeValue = 128.0f / 255.0f;

  // Rasterises the pre-warmed set at once, so that a running game rarely re-uploads.
  explicit GlyphAtlas(const Font& font, float baseSize = defaultBaseSize, int padding = defaultPadding,
                      int initialImageSize = defaultImageSize);

  // Printable ASCII, Latin-1 letters and signs, typographic punctuation, U+FFFD.
  static std::u32string_view PrewarmedCharacters();

  // The glyph, rasterised now if it was not yet. A code point the font lacks
  // shows the replacement character.
  const Glyph& GetGlyph(char32_t codePoint);
  void Warm(std::u32string_view codePoints);

  // The glyph's bitmap for a pen at 'origin' in box coordinates and a text of 'fontSize'.
  AtlasQuad QuadFor(const Glyph& glyph, Vec2 origin, float fontSize) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  float BaseSize() const { return baseSize_; }
  int Padding() const { return padding_; }
  std::size_t GlyphCount() const { return glyphs_.size(); }

  // Set whenever pixels change; the renderer re-uploads and clears it.
  bool IsDirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int nextX = 0;
  };
  struct Pending {
    char32_t codePoint;
    GlyphBitmap bitmap;
  };

  Pending Rasterize(char32_t codePoint) const;
  void Insert(Pending& pending);
  bool FindPlace(int width, int height, int& x, int& y);
  bool Grow();
  void Blit(const GlyphBitmap& bitmap, int x, int y);
  void UpdateUvs(Glyph& glyph) const;

  const Font& font_;
  float baseSize_;
  int padding_;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  bool dirty_ = true;
  bool reportedFull_ = false;
};

}  // namespace qv
