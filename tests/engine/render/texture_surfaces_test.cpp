// Course and backdrop surfaces: distinct, opaque, and tiling without seams.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/surface_textures.h"

namespace qv {
namespace {

constexpr int tileSize = 128;

// The weights add up to 1, so white gives 1 and the limits in the tests below read as fractions of
// full brightness.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Mean absolute difference per colour channel between lines a and b, from 0 to 1. The lines are
// columns when the flag is set and rows otherwise; alpha is left out.
float LineDifference(const Bitmap& image, bool columns, int a, int b) {
  const int count = columns ? image.height : image.width;
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    const Color ca = columns ? image.Pixel(a, i) : image.Pixel(i, a);
    const Color cb = columns ? image.Pixel(b, i) : image.Pixel(i, b);
    sum += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
  }
  return sum / static_cast<float>(3 * count);
}

// How much the picture jumps across its wrap along one axis, compared with
// the jumps between neighbouring lines just inside it.
void ExpectSeamless(const Bitmap& image, bool columns) {
  const int last = (columns ? image.width : image.height) - 1;
  const float wrap = LineDifference(image, columns, last, 0);
  // The larger of the two border jumps is the yardstick, so a pattern with a strong line next to
  // one edge isn't mistaken for a seam.
  const float inside = std::max(LineDifference(image, columns, 0, 1), LineDifference(image, columns, last - 1, last));
  // The added 0.01 keeps nearly flat pictures from failing on rounding when inside is close to 0.
  // An inside jump of 0.04 allows a wrap jump of 0.07.
  EXPECT_LE(wrap, inside * 1.5f + 0.01f) << (columns ? "left and right edges" : "top and bottom edges");
}

TEST(TextureSurfaces, EverySurfaceTilesSeamlesslyBothWays) {
  for (std::string_view name : SurfaceTextureNames()) {
    SCOPED_TRACE(std::string(name));
    // 200 is not a power of two, so a pattern whose repeat fits only such sizes would show a seam
    // here.
    for (int size : {64, tileSize, 200}) {
      const Bitmap tile = MakeSurfaceTexture(name, size);
      ASSERT_EQ(tile.width, size);
      ASSERT_EQ(tile.height, size);
      ExpectSeamless(tile, true);
      ExpectSeamless(tile, false);
    }
  }
}

TEST(TextureSurfaces, EverySurfaceIsOpaqueAndDiffersFromTheOthers) {
  const std::vector<std::string_view> names = SurfaceTextureNames();
  ASSERT_GE(names.size(), 6u);
  std::vector<Bitmap> tiles;
  for (std::string_view name : names) {
    tiles.push_back(MakeSurfaceTexture(name, tileSize));
    // Alpha is the fourth byte of a pixel. The check is fatal, so a see-through tile stops the
    // test at its first bad pixel instead of reporting thousands.
    for (size_t i = 3; i < tiles.back().rgba.size(); i += 4) ASSERT_EQ(tiles.back().rgba[i], 255) << name;
  }
  for (size_t a = 0; a < tiles.size(); ++a) {
    // Starting at a + 1 compares each pair once and no tile with itself: six tiles make 15 pairs.
    for (size_t b = a + 1; b < tiles.size(); ++b) {
      EXPECT_GT(MeanDifference(tiles[a], tiles[b]), 0.04f) << names[a] << " vs " << names[b];
    }
  }
}

TEST(TextureSurfaces, TilesAreLightSoTheCourseColourTintsThemWithVisibleJoints) {
  const Bitmap tiles = MakeSurfaceTexture("Tiles", 256);
  float sum = 0, darkest = 1;
  for (int y = 0; y < tiles.height; ++y) {
    for (int x = 0; x < tiles.width; ++x) {
      const float l = Luminance(tiles.Pixel(x, y));
      sum += l;
      darkest = std::min(darkest, l);
    }
  }
  EXPECT_GT(sum / static_cast<float>(tiles.width * tiles.height), 0.85f);
  // Joints are subtle, but there.
  EXPECT_LT(darkest, 0.8f);
  // The lower limit keeps the joints from turning so dark that a tint would no longer show in
  // them.
  EXPECT_GT(darkest, 0.5f);
}

TEST(TextureSurfaces, HazardStripesAreHalfYellowHalfDark) {
  const Bitmap hazard = MakeSurfaceTexture("Hazard", tileSize);
  int yellow = 0, dark = 0;
  for (int y = 0; y < hazard.height; ++y) {
    for (int x = 0; x < hazard.width; ++x) {
      const Color c = hazard.Pixel(x, y);
      // The comparisons add 0 or 1. No pixel can count as both: red above 0.7 and green above 0.5
      // already give a luminance over 0.5, far from the dark limit of 0.25.
      yellow += c.r > 0.7f && c.g > 0.5f && c.b < 0.3f;
      dark += Luminance(c) < 0.25f;
    }
  }
  const float total = static_cast<float>(tileSize * tileSize);
  // The tolerance leaves room for blended pixels along the stripe edges, which may count as
  // neither. Of 16384 pixels, 6882 to 9502 may be yellow.
  EXPECT_NEAR(yellow / total, 0.5f, 0.08f);
  EXPECT_NEAR(dark / total, 0.5f, 0.08f);
}

TEST(TextureSurfaces, UnknownNameGivesTilesAndSizesAreClamped) {
  EXPECT_FALSE(HasSurfaceTexture("Lava"));
  EXPECT_EQ(MakeSurfaceTexture("Lava", 32), MakeSurfaceTexture("Tiles", 32));
  // A size of 0 is raised to 4 rather than giving an empty picture.
  EXPECT_EQ(MakeSurfaceTexture("Wood", 0).width, 4);
}

}  // namespace
}  // namespace qv
