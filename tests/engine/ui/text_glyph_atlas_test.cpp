/*
 * Checks the glyph atlas against the real default font: glyphs are packed inside the image without
 * overlap, growing the image leaves placed glyphs intact, characters the font lacks share one
 * image area, and quads cover the ink that text layout reports. Each test builds its own atlas
 * over one shared font. The dirty flag means that the image has to be uploaded, so tests clear it
 * just before the step whose effect they look for. The image is read as one byte per pixel, row
 * after row, and 128 separates inside from outside of an outline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"

namespace qv {
namespace {

const Font& DefaultFont() {
  static std::unique_ptr<Font> font = [] {
    std::string error;
    auto loaded = Font::LoadDefault(error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a lambda
    // that returns the font.
    EXPECT_TRUE(loaded) << error;
    return loaded;
  }();
  return *font;
}

// The comparisons are strict, so rectangles that only touch do not overlap: with a at x 0 and
// width 10 and b at x 10, the test 10 < 0 + 10 fails.
bool Overlap(const Glyph& a, const Glyph& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Copies the glyph's rectangle out row by row, stepping by the atlas's current width. The result
// does not depend on the image size, so copies taken before and after growth can be compared
// directly.
std::vector<std::uint8_t> PixelsOf(const GlyphAtlas& atlas, const Glyph& glyph) {
  std::vector<std::uint8_t> pixels;
  for (int row = glyph.y; row < glyph.y + glyph.height; ++row) {
    const auto start = atlas.Pixels().begin() + static_cast<std::ptrdiff_t>(row) * atlas.Width() + glyph.x;
    pixels.insert(pixels.end(), start, start + glyph.width);
  }
  return pixels;
}

// Glyphs Latin-1 does not have, enough of them to overflow a small image.
std::u32string ExtraCharacters() {
  // 128 + 64 = 192 characters. The growth test relies on U+0151 being in the first range and on
  // U+03A9 being in neither.
  std::u32string extra;
  for (char32_t c = 0x100; c <= 0x17F; ++c) extra.push_back(c);  // Latin Extended-A
  for (char32_t c = 0x410; c <= 0x44F; ++c) extra.push_back(c);  // Cyrillic
  return extra;
}

TEST(GlyphAtlas, PacksEveryPrewarmedGlyphInsideTheImageWithoutOverlap) {
  for (int initialSize : {64, GlyphAtlas::defaultImageSize}) {
    GlyphAtlas atlas(DefaultFont(), GlyphAtlas::defaultBaseSize, GlyphAtlas::defaultPadding, initialSize);
    // Taken before any lookup, so that the comparison after the loop shows that GetGlyph added
    // nothing.
    const std::size_t warmed = atlas.GlyphCount();
    std::vector<Glyph> placed;
    for (char32_t c : GlyphAtlas::PrewarmedCharacters()) {
      const Glyph& glyph = atlas.GetGlyph(c);
      EXPECT_EQ(glyph.codePoint, c);
      const bool hasInk = !DefaultFont().InkBox(c, atlas.BaseSize()).IsEmpty();
      // Whether a character has ink is asked of the font, not of the atlas. This must stop the
      // test on failure: a glyph with ink but no width would give an empty pixel list, and the
      // maximum below would be read from its end.
      ASSERT_EQ(glyph.width > 0, hasInk) << static_cast<int>(c);
      if (!hasInk) continue;
      EXPECT_GE(glyph.x, 0);
      EXPECT_GE(glyph.y, 0);
      EXPECT_LE(glyph.x + glyph.width, atlas.Width());
      EXPECT_LE(glyph.y + glyph.height, atlas.Height());
      EXPECT_FLOAT_EQ(glyph.uvMax.x, static_cast<float>(glyph.x + glyph.width) / atlas.Width());
      EXPECT_FLOAT_EQ(glyph.uvMin.y, static_cast<float>(glyph.y) / atlas.Height());
      const std::vector<std::uint8_t> pixels = PixelsOf(atlas, glyph);
      // Some pixel lies inside the outline, and the padding border is outside it.
      EXPECT_GE(*std::max_element(pixels.begin(), pixels.end()), 128) << static_cast<int>(c);
      EXPECT_LT(pixels.front(), 128) << static_cast<int>(c);
      placed.push_back(glyph);
    }
    EXPECT_EQ(atlas.GlyphCount(), warmed) << "every pre-warmed glyph was already there";
    // Keeps the pair check below from passing on a nearly empty list.
    EXPECT_GT(placed.size(), 180u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        EXPECT_FALSE(Overlap(placed[i], placed[j]))
            << static_cast<int>(placed[i].codePoint) << " and " << static_cast<int>(placed[j].codePoint);
      }
    }
  }
}

TEST(GlyphAtlas, GrowsWhenFullKeepingPlacedPixelsAndFlagsItselfDirty) {
  GlyphAtlas atlas(DefaultFont(), GlyphAtlas::defaultBaseSize, GlyphAtlas::defaultPadding, 64);
  EXPECT_TRUE(atlas.IsDirty());
  atlas.ClearDirty();
  // This reference is held while the image grows, so the checks after Warm also require that
  // adding glyphs leaves the stored entry where it is and updates its texture coordinates in
  // place.
  const Glyph& letter = atlas.GetGlyph(U'A');
  EXPECT_FALSE(atlas.IsDirty()) << "a pre-warmed glyph needs no upload";
  const std::vector<std::uint8_t> before = PixelsOf(atlas, letter);
  const int x = letter.x, y = letter.y, area = atlas.Width() * atlas.Height();

  std::u32string extra = ExtraCharacters();
  atlas.Warm(extra);
  EXPECT_TRUE(atlas.IsDirty());
  EXPECT_GT(atlas.Width() * atlas.Height(), area);
  EXPECT_EQ(letter.x, x);
  EXPECT_EQ(letter.y, y);
  EXPECT_EQ(PixelsOf(atlas, letter), before);
  // The pixel position stays, but the same x is a different share of a resized image, so the
  // coordinate has to follow the new width.
  EXPECT_FLOAT_EQ(letter.uvMin.x, static_cast<float>(x) / atlas.Width());

  atlas.ClearDirty();
  const Glyph& single = atlas.GetGlyph(U'\u0151');  // already warmed with the extra set
  EXPECT_FALSE(atlas.IsDirty());
  EXPECT_GT(single.width, 0);
  atlas.GetGlyph(U'\u03A9');  // Greek, not warmed yet
  EXPECT_TRUE(atlas.IsDirty());
}

TEST(GlyphAtlas, CharactersTheFontLacksShareTheReplacementGlyph) {
  GlyphAtlas atlas(DefaultFont());
  const Glyph& replacement = atlas.GetGlyph(replacementCharacter);
  ASSERT_GT(replacement.width, 0);
  // Cleared after the replacement glyph is present, so the last check shows that missing
  // characters draw nothing new.
  atlas.ClearDirty();
  for (char32_t missing : {U'\u4E00', U'\u3042', U'\uAC00'}) {  // CJK, kana, Hangul
    const Glyph& glyph = atlas.GetGlyph(missing);
    // The entry keeps the character that was asked for; only the image area is shared.
    EXPECT_EQ(glyph.codePoint, missing);
    EXPECT_EQ(glyph.x, replacement.x);
    EXPECT_EQ(glyph.y, replacement.y);
    EXPECT_EQ(glyph.width, replacement.width);
  }
  EXPECT_FALSE(atlas.IsDirty());
}

TEST(GlyphAtlas, QuadsCoverTheInkThatLayoutPlaces) {
  GlyphAtlas atlas(DefaultFont());
  for (float size : {14.0f, 48.0f, 160.0f}) {
    TextStyle style;
    style.fontSize = size;
    // The escapes spell accented letters and signs, and the last one is U+4E00, which the font
    // lacks, so the replacement glyph's quad is checked as well.
    const TextLayout layout =
        Layout(DefaultFont(), "Quorvel 3\xC3\x97 90\xC2\xB0 \xC3\x89t\xC3\xA9 \xE4\xB8\x80", style, {0, 0});
    ASSERT_FALSE(layout.glyphs.empty());
    const float slack = size / atlas.BaseSize();  // one base pixel at this size
    for (const GlyphQuad& glyph : layout.glyphs) {
      const AtlasQuad quad = atlas.QuadFor(atlas.GetGlyph(glyph.codePoint), glyph.origin, size);
      EXPECT_LE(quad.min.x, glyph.min.x + slack) << static_cast<int>(glyph.codePoint);
      EXPECT_LE(quad.min.y, glyph.min.y + slack) << static_cast<int>(glyph.codePoint);
      EXPECT_GE(quad.max.x, glyph.max.x - slack) << static_cast<int>(glyph.codePoint);
      EXPECT_GE(quad.max.y, glyph.max.y - slack) << static_cast<int>(glyph.codePoint);
      // The distance field's margin is all the quad adds around the ink.
      EXPECT_LE(glyph.min.x - quad.min.x, (atlas.Padding() + 1) * slack);
    }
  }
}

}  // namespace
}  // namespace qv
