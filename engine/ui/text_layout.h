#pragma once
// Lays a UTF-8 string out in a box: line breaks ("\n" and word wrap), kerning
// and alignment. Pure computation on a Font; the renderer turns the result
// into quads with the glyph atlas.
//
// Box coordinates: origin at the box's top-left corner, x to the right and
// y DOWNWARD (a line's baseline has a larger y than the line above it). Units
// are the font's pixels, i.e. canvas units when fontSize is in canvas units.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font.h"

namespace qv {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text is set: size (em in pixels), alignment in its box, wrapping.
struct TextStyle {
  float fontSize = 32;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = false;
  // Multiplies the distance between baselines.
  float lineSpacing = 1;
};

// One visible character (spaces have none), in box coordinates.
struct GlyphQuad {
  char32_t codePoint = 0;
  int line = 0;
  // Pen position on the baseline; the atlas places its bitmap relative to it.
  Vec2 origin{0, 0};
  // Ink rectangle, min is the top-left corner.
  Vec2 min{0, 0};
  Vec2 max{0, 0};
};

// A laid-out line: its glyphs are glyphs[firstGlyph, firstGlyph + glyphCount).
struct TextLine {
  int firstGlyph = 0;
  int glyphCount = 0;
  // x where the line's pen starts, after alignment.
  float left = 0;
  float baseline = 0;
  // Sum of advances and kerning, trailing spaces excluded.
  float width = 0;
};

// The result of Layout; a value owned by the caller.
struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  // Top-left corner of the text block inside the box.
  Vec2 position{0, 0};
  // Width of the widest line and height from the first line's ascent to the
  // last line's descent.
  Vec2 size{0, 0};
};

// Wrapping uses boxSize.x as the line width; a width of zero or less means
// lines are never wrapped. Alignment places the text block inside boxSize
// (with a zero-sized box, Center centres on 0 and Right ends at 0).
TextLayout Layout(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 boxSize);

// The size that Layout would report, without placing glyphs.
Vec2 MeasureText(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 boxSize = {0, 0});

}  // namespace qv
