/*
 * Paints square, opaque textures on the CPU. MakeSurfaceTexture finds a table entry by name and
 * calls its paint function once for each texel centre, passing the position in the tile and the
 * size of a texel. The painters depend only on that point and share no state, so bands of rows can
 * be painted side by side. To make the tile repeat, each noise call gets a Period equal to the
 * factors on uv, and grids and stripes use whole counts per tile.
 */
#include "engine/render/surface_textures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/procedural_noise.h"
#include "engine/render/sphere_painter.h"

namespace qv {
namespace {

using noise::Period;

// A texel as a surface sees it: position 0 .. 1 across the tile and the size
// of one texel in the same units (for soft edges).
struct TilePoint {
  Vec2 uv;
  float texel;
};

// Alpha is left alone and nothing is clamped, so a factor above 1 can push a channel past 1.
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// 0 on an edge, 1 a texel or more inside.
float Soft(float distance, float texel) { return std::clamp(distance / texel + 0.5f, 0.0f, 1.0f); }

// Floor rather than truncation keeps negative input in 0 .. 1: -0.25 gives 0.75. Chevrons relies
// on this near the top of the tile.
float Fraction(float x) { return x - std::floor(x); }

// Distance from the nearest grid line of `cells` cells per tile, in tile units.
float GridDistance(float x, float cells) {
  const float t = Fraction(x * cells);
  // Dividing by `cells` returns to tile units, so the result can be compared with a texel: x = 0.3
  // with 4 cells gives t = 0.2 and a distance of 0.05.
  return std::min(t, 1 - t) / cells;
}

Color Tiles(const TilePoint& p) {
  constexpr float cells = 4;
  const int column = static_cast<int>(p.uv.x * cells), row = static_cast<int>(p.uv.y * cells);
  const float edge = std::min(GridDistance(p.uv.x, cells), GridDistance(p.uv.y, cells));
  // Keyed by cell, so a whole slab shares one shade while the grain varies within it.
  const float tileShade = 0.96f + 0.05f * noise::Random(column, row, 0, 61);
  const float grain = noise::Fractal2(p.uv * 16.0f, Period{16, 16}, 3, 62);
  Color stone = Scaled(Color::FromHex(0xF7F5F1), tileShade * (0.95f + 0.06f * grain));
  // A narrow bevel, then a slightly darker joint: enough to read speed.
  const float bevel = Soft(edge - 0.012f, p.texel);
  const float joint = Soft(edge - 0.004f, p.texel);
  // The two thresholds nest: the joint is 0.90 * 0.80 = 0.72 as bright as the slab, the bevel
  // beside it 0.90, the rest unchanged.
  return Scaled(stone, (0.90f + 0.10f * bevel) * (0.80f + 0.20f * joint));
}

Color Wood(const TilePoint& p) {
  constexpr float planks = 4;
  const int plank = static_cast<int>(p.uv.y * planks);
  const float seed = noise::Random(plank, 0, 0, 71);
  // Few noise cells along x and many along y stretch the grain along the plank; the seed shifts
  // each plank to another stretch of the noise.
  const Vec2 g(p.uv.x * 2 + seed * 7, p.uv.y * 48);
  const float grain = noise::Fractal2(g, Period{2, 48}, 4, 72);
  // Taking the fraction turns smooth noise into repeated contour bands, which read as growth
  // rings.
  const float rings = Fraction(grain * 6);
  Color wood = Lerp(Color::FromHex(0xB98552), Color::FromHex(0x8C5A2F), 0.55f * rings + 0.25f * seed);
  const float gap = Soft(GridDistance(p.uv.y, planks) - 0.004f, p.texel);
  // Planks end at staggered joints.
  const float offset = Fraction(p.uv.x + 0.5f * static_cast<float>(plank % 2) + 0.25f * seed);
  // A plank's joint lies where `offset` wraps from 1 to 0. An odd plank with seed 0.4 has offset x
  // + 0.6, so its joint is at x = 0.4.
  const float end = Soft(std::min(offset, 1 - offset) - 0.003f, p.texel);
  return Scaled(wood, 0.55f + 0.45f * std::min(gap, end));
}

Color Metal(const TilePoint& p) {
  const float brushed = noise::Value2(Vec2(p.uv.x * 4, p.uv.y * 160), Period{4, 160}, 81);
  Color steel = Scaled(Color::FromHex(0xAEB5BD), 0.88f + 0.12f * brushed);
  // Tread plate: raised diagonal bars in a staggered grid.
  constexpr float cells = 6;
  const Vec2 cell(Fraction(p.uv.x * cells) - 0.5f, Fraction(p.uv.y * cells) - 0.5f);
  // Neighbouring cells alternate direction. `cells` must stay even, or the alternation would break
  // where the tile wraps.
  const bool flip = (static_cast<int>(p.uv.x * cells) + static_cast<int>(p.uv.y * cells)) % 2 == 1;
  const Vec2 axis = glm::normalize(flip ? Vec2(1, 1) : Vec2(1, -1));
  const float along = std::abs(glm::dot(cell, axis)), across = std::abs(glm::dot(cell, Vec2(-axis.y, axis.x)));
  // Signed distance to a round-ended bar, negative inside: half-length 0.24 plus radius 0.09
  // reaches 0.33 from the cell centre, short of the cell edge at 0.5.
  const float bar = (glm::length(Vec2(std::max(along - 0.24f, 0.0f), across)) - 0.09f) / cells;
  const float raised = 1 - Soft(bar, p.texel);
  // Each bar catches light on its upper-left flank and shades the other.
  const float flank = glm::dot(Vec2(-axis.y, axis.x), Vec2(-0.7f, -0.7f)) * glm::dot(cell, Vec2(-axis.y, axis.x));
  const float lit = 1.08f + std::clamp(flank * 6, -0.25f, 0.2f);
  // Darkens the bar's outline by up to a quarter, over a width tied to the texel size.
  const float rim = std::exp(-std::abs(bar) / (1.5f * p.texel)) * 0.25f;
  return Scaled(steel, (1 + raised * (lit - 1)) * (1 - rim));
}

Color Hazard(const TilePoint& p) {
  constexpr float stripes = 4;
  const float s = (p.uv.x + p.uv.y) * stripes;
  const float t = Fraction(s);
  // Distance to the colour change at t = 0.25 or 0.75. The 1.41421 is there because x + y grows by
  // the square root of 2 per unit walked across the stripes.
  const float edge = (std::min(t, 1 - t) - 0.25f) / stripes / 1.41421f;
  const bool yellowSide = Fraction(s + 0.25f) < 0.5f;
  // Soft gives 0.5 on the boundary itself, so both sides arrive at the same even mix and the edge
  // has no step.
  const float toward = Soft(std::abs(edge), p.texel);
  const Color yellow = Color::FromHex(0xF7C325), black = Color::FromHex(0x26262A);
  const Color mine = yellowSide ? yellow : black, other = yellowSide ? black : yellow;
  const Color c = Lerp(other, mine, toward);
  const float grime = noise::Fractal2(p.uv * 8.0f, Period{8, 8}, 4, 91);
  return Scaled(c, 0.9f + 0.14f * grime);
}

Color Grass(const TilePoint& p) {
  const float patches = noise::Fractal2(p.uv * 4.0f, Period{4, 4}, 4, 101);
  const float blades = noise::Value2(Vec2(p.uv.x * 96, p.uv.y * 48), Period{96, 48}, 102);
  Color grass = Lerp(Color::FromHex(0x4E9A3A), Color::FromHex(0x86BF4A), patches);
  return Scaled(grass, 0.82f + 0.28f * blades);
}

Color Rock(const TilePoint& p) {
  float second = 0;
  const float first = noise::Cellular2(p.uv * 6.0f, Period{6, 6}, 111, &second);
  // The two nearest distances are equal on the border between cells, so a small difference marks a
  // crack.
  const float crack = Soft((second - first) / 6 - 0.004f, p.texel);
  const float body = noise::Fractal2(p.uv * 8.0f, Period{8, 8}, 5, 112);
  Color rock = Lerp(Color::FromHex(0x6F7A86), Color::FromHex(0xA9B2BC), body);
  return Scaled(rock, (0.7f + 0.3f * crack) * (0.9f + 0.2f * first));
}

Color Sandstone(const TilePoint& p) {
  const float wobble = noise::Fractal2(p.uv * 4.0f, Period{4, 4}, 3, 121);
  // The wobble bends the layers by shifting their y; it tiles itself, so the bent layers still
  // meet at the edges.
  const float strata = noise::Value2(Vec2(p.uv.x * 2, p.uv.y * 14 + wobble * 3), Period{2, 14}, 122);
  const float grain = noise::Value2(p.uv * 128.0f, Period{128, 128}, 123);
  Color sand = Lerp(Color::FromHex(0xE2B27A), Color::FromHex(0xC4874F), strata);
  return Scaled(sand, 0.92f + 0.1f * grain);
}

Color Checker(const TilePoint& p) {
  constexpr float cells = 4;
  // Squares straddle the tile edges, so no colour edge sits on the wrap.
  const Vec2 shifted = p.uv * cells + Vec2(0.5f);
  // Columns run 0 .. 4, and 4 has the parity of 0, so the half squares at opposite edges join into
  // one colour.
  const int column = static_cast<int>(std::floor(shifted.x)), row = static_cast<int>(std::floor(shifted.y));
  const bool white = (column + row) % 2 == 0;
  const float tx = Fraction(shifted.x), ty = Fraction(shifted.y);
  const float edge = std::min(std::min(tx, 1 - tx), std::min(ty, 1 - ty)) / cells;
  const float near = Soft(edge, p.texel);
  return Lerp(Color::FromHex(0x1C1C20), Color::FromHex(0xF4F4F0), white ? near : 1 - near);
}

Color Chevrons(const TilePoint& p) {
  constexpr float rows = 3;
  const float x = std::abs(p.uv.x - 0.5f);
  // Lowering t with distance from the middle bends each stripe into a V.
  const float t = Fraction(p.uv.y * rows - x * 1.2f);
  const float distance = (std::abs(t - 0.5f) - 0.18f) / rows;
  // Stripes fade out before the side edges so the pattern tiles sideways.
  const float side = Soft(0.44f - x, p.texel);
  const float stripe = (1 - Soft(distance, p.texel)) * side;
  return Lerp(Color::FromHex(0xFF8A00), Color::FromHex(0xFFF1C8), stripe);
}

struct SurfaceEntry {
  std::string_view name;
  Color (*paint)(const TilePoint&);
};

// The first row is also the fallback for unknown names, so moving it changes what they get.
constexpr auto surfaceTable = std::to_array<SurfaceEntry>({
    {"Tiles", Tiles},
    {"Wood", Wood},
    {"Metal", Metal},
    {"Hazard", Hazard},
    {"Grass", Grass},
    {"Rock", Rock},
    {"Sandstone", Sandstone},
    {"Checker", Checker},
    {"Chevrons", Chevrons},
});

const SurfaceEntry* FindSurface(std::string_view name) {
  for (const SurfaceEntry& entry : surfaceTable) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string_view> SurfaceTextureNames() {
  std::vector<std::string_view> names;
  for (const SurfaceEntry& entry : surfaceTable) names.push_back(entry.name);
  return names;
}

bool HasSurfaceTexture(std::string_view name) { return FindSurface(name) != nullptr; }

Bitmap MakeSurfaceTexture(std::string_view name, int size) {
  const SurfaceEntry* entry = FindSurface(name);
  if (!entry) entry = &surfaceTable[0];
  // Also keeps zero or negative sizes away from the division below.
  size = std::max(size, 4);
  Bitmap image(size, size);
  const float texel = 1.0f / static_cast<float>(size);
  // In bands side by side: the noisiest surfaces took a new level's first
  // frame 20 ms to paint on one core.
  ForRowBands(size, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      for (int x = 0; x < size; ++x) {
        // Sampling at centres keeps uv strictly between 0 and 1 (0.125 .. 0.875 at size 4), so the
        // painters' integer casts give valid cells.
        const Vec2 uv((static_cast<float>(x) + 0.5f) * texel, (static_cast<float>(y) + 0.5f) * texel);
        Color c = entry->paint(TilePoint{uv, texel});
        c.a = 1;
        image.SetPixel(x, y, c);
      }
    }
  });
  return image;
}

}  // namespace qv
