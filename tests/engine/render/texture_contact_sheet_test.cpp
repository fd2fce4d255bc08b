// Lays every generated texture out on one picture, the way an artist would
// review them: skins flat and on a lit ball, surfaces tiled 2 × 2, sprites on
// a dark backdrop. The sheet lands in the test temp folder for people to view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ball_skins.h"
#include "engine/render/png_writer.h"
#include "engine/render/sphere_painter.h"
#include "engine/render/surface_textures.h"
#include "engine/render/ui_sprites.h"

namespace qv {
namespace {

// Nearest-texel lookup of an equirectangular skin in direction d.
Color SampleSkin(const Bitmap& skin, Vec3 d) {
  // atan2 gives -Pi to Pi, so u runs from -0.5 to 0.5 and is wrapped into one turn below.
  // Direction (0, 0, -1) gives -0.25, which wraps to 0.75: column 384 of a 512 wide skin.
  const float u = std::atan2(d.z, d.x) / (2 * Pi);
  // Rounding can push a unit vector's y just past 1, where acos would return NaN.
  const float v = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / Pi;
  // For a tiny negative u the fraction can round up to exactly 1. The modulo then sends the lookup
  // to column 0 instead of past the row.
  const int x = static_cast<int>((u - std::floor(u)) * static_cast<float>(skin.width)) % skin.width;
  // Straight down gives v = 1, one row past the end without the min.
  const int y = std::min(static_cast<int>(v * static_cast<float>(skin.height)), skin.height - 1);
  return skin.Pixel(x, y);
}

// The skin on a ball seen from slightly above, lit from the upper left.
Bitmap RenderBall(const Bitmap& skin, int size, float yaw) {
  Bitmap view(size, size, Color(0.12f, 0.14f, 0.2f, 1));
  const Vec3 light = glm::normalize(Vec3(-0.5f, 0.7f, -0.6f));
  const float tilt = 0.35f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float sx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      // Rows count downwards while the ball's y axis points up, hence the flip.
      const float sy = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2;
      const float r2 = sx * sx + sy * sy;
      // 0.96 is the squared ball radius. Skipping pixels beyond it leaves the backdrop there and
      // keeps the square root below from going negative.
      if (r2 > 0.96f) continue;
      const Vec3 n = glm::normalize(Vec3(sx, sy, -std::sqrt(0.96f - r2)));
      // Turn the view direction into the ball's frame: pitch, then yaw.
      const Vec3 pitched(n.x, n.y * std::cos(tilt) - n.z * std::sin(tilt), n.y * std::sin(tilt) + n.z * std::cos(tilt));
      // Only the lookup direction is turned. The lighting uses the unturned n, so the light stays
      // fixed to the viewer whatever the yaw.
      const Vec3 local(pitched.x * std::cos(yaw) - pitched.z * std::sin(yaw), pitched.y,
                       pitched.x * std::sin(yaw) + pitched.z * std::cos(yaw));
      const Color c = SampleSkin(skin, local);
      // The unlit side keeps 0.35. Full light reaches 1.1, so the channels are capped at 1 below.
      const float lit = 0.35f + 0.75f * std::max(0.0f, glm::dot(n, light));
      view.SetPixel(x, y, Color(std::min(c.r * lit, 1.0f), std::min(c.g * lit, 1.0f), std::min(c.b * lit, 1.0f), 1));
    }
  }
  return view;
}

Bitmap SheetOf(int columns, int cell, int count) {
  // Rounds up, so a part-filled last row still gets its space: 7 cells in 4 columns take 2 rows.
  const int rows = (count + columns - 1) / columns;
  return Bitmap(columns * cell, rows * cell, Color(0.08f, 0.09f, 0.12f, 1));
}

TEST(TextureContactSheet, EverySkinSurfaceAndSpriteLandsOnOneReadableSheet) {
  const std::vector<std::string_view> skins = BallSkinNames();
  const std::vector<std::string_view> surfaces = SurfaceTextureNames();
  const std::vector<std::string_view> sprites = SpriteNames();
  constexpr int cell = 256;

  // A skin takes three cells, two ball views and the flat picture, so six columns hold two skins a
  // row.
  Bitmap balls = SheetOf(6, cell, static_cast<int>(skins.size()) * 3);
  for (size_t i = 0; i < skins.size(); ++i) {
    const Bitmap skin = MakeBallSkin(skins[i], 512);
    const int x = static_cast<int>(i % 2) * cell * 3, y = static_cast<int>(i / 2) * cell;
    balls.Draw(RenderBall(skin, cell - 8, 0.3f), x + 4, y + 4);
    balls.Draw(RenderBall(skin, cell - 8, 2.2f), x + cell + 4, y + 4);
    // The extra quarter cell centres a flat skin half as tall as it is wide: 124 rows starting at
    // 68 end at 192 of 256.
    balls.Draw(MakeBallSkin(skins[i], cell - 8), x + 2 * cell + 4, y + cell / 4 + 4);
  }

  Bitmap tiles = SheetOf(4, cell, static_cast<int>(surfaces.size()));
  for (size_t i = 0; i < surfaces.size(); ++i) {
    // Two copies of 124 make 248, which leaves a 4 pixel margin around the block in its 256 cell.
    const Bitmap surface = MakeSurfaceTexture(surfaces[i], 124);
    const int x = static_cast<int>(i % 4) * cell + 4, y = static_cast<int>(i / 4) * cell + 4;
    // The four copies touch without a gap, so a seam would show up in the middle of the block.
    for (int k = 0; k < 4; ++k) tiles.Draw(surface, x + (k % 2) * 124, y + (k / 2) * 124);
  }

  constexpr int iconCell = 160;
  Bitmap icons(8 * iconCell, ((static_cast<int>(sprites.size()) + 7) / 8) * iconCell, Color(0.11f, 0.16f, 0.25f, 1));
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Bitmap sprite = MakeSprite(sprites[i], 128);
    icons.Draw(sprite, static_cast<int>(i % 8) * iconCell + 16, static_cast<int>(i / 8) * iconCell + 16);
  }

  // TempDir ends in a path separator, so file names can be appended directly.
  const std::string folder = ::testing::TempDir();
  std::string error;
  for (const auto& [name, sheet] : {std::pair{"quorvel_ball_skins.png", &balls},
                                    std::pair{"quorvel_surfaces.png", &tiles},
                                    std::pair{"quorvel_sprites.png", &icons}}) {
    ASSERT_TRUE(WritePng(folder + name, *sheet, error)) << error;
    Bitmap back;
    ASSERT_TRUE(ReadPng(folder + name, back, error)) << error;
    EXPECT_EQ(back, *sheet) << name;
  }
}

}  // namespace
}  // namespace qv
