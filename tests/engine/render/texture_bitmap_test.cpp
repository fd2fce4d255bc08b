// The picture type and the distance fields the generators paint with.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/gpu_texture.h"
#include "engine/render/shape_painter.h"
#include "engine/render/signed_distance.h"

namespace qv {
namespace {

// Each texel of the next mipmap level is the rounded mean of the texels it
// covers; a side of one texel stays one and the other side still halves.
TEST(TextureImage, TheNextMipmapLevelAveragesTheTexelsEachOfItsTexelsCovers) {
  // Both lists hold RGBA bytes, row after row.
  struct Case {
    int width, height;
    std::vector<std::uint8_t> pixels;
    int outWidth, outHeight;
    std::vector<std::uint8_t> expected;
  };
  // In the first case red is (255 + 0 + 0 + 255) / 4 = 127.5, which rounds up to 128. The second
  // gives 7 / 4 = 1.75 and expects 2, so cutting off the fraction fails. The last shows which
  // texels belong together: 0, 4, 16 and 20 average to 10, and 8, 12, 24 and 28 to 18.
  const std::vector<Case> cases = {
      {2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255}, 1, 1, {128, 0, 128, 255}},
      {2, 2, {1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, 1, 1, {2, 0, 0, 0}},
      {4, 1, {0, 0, 0, 0, 100, 0, 0, 0, 10, 20, 30, 40, 30, 40, 50, 60}, 2, 1, {50, 0, 0, 0, 20, 30, 40, 50}},
      {1, 2, {0, 10, 20, 255, 100, 110, 120, 255}, 1, 1, {50, 60, 70, 255}},
      {4, 2, {0, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 12, 0, 0, 0, 16, 0, 0, 0, 20, 0, 0, 0, 24, 0, 0, 0, 28, 0, 0, 0},
       2, 1, {10, 0, 0, 0, 18, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // HalveRgba gets a bare pointer without a length, so a case with too few bytes would be read
    // past its end.
    ASSERT_EQ(c.pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
    EXPECT_EQ(HalveRgba(c.width, c.height, c.pixels.data()), c.expected) << c.width << "x" << c.height;
  }
}

TEST(TextureImage, BlendingOverTransparentKeepsTheSourceColour) {
  // The hidden colour is white on purpose. A plain mix at 0.25 coverage would let it through and
  // give green 0.875 instead of 0.5.
  Bitmap image(1, 1, Color(1, 1, 1, 0));
  image.Blend(0, 0, Color(1, 0.5f, 0, 1), 0.25f);
  const Color c = image.Pixel(0, 0);
  // Straight alpha: the colour stays the paint's, only alpha shows coverage.
  EXPECT_NEAR(c.r, 1, 0.01f);
  EXPECT_NEAR(c.g, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0, 0.01f);
  EXPECT_NEAR(c.a, 0.25f, 0.01f);
}

TEST(TextureImage, BlendingHalfOverOpaqueMixesColours) {
  Bitmap image(1, 1, Color(0, 0, 1, 1));
  image.Blend(0, 0, Color(1, 0, 0, 0.5f));
  const Color c = image.Pixel(0, 0);
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0.5f, 0.01f);
  // Alpha adds up as 0.5 + 1 * (1 - 0.5) = 1, so paint over an opaque pixel leaves it opaque.
  EXPECT_NEAR(c.a, 1, 0.01f);
}

TEST(TextureImage, OutOfRangeAndNanChannelsClampToBytes) {
  EXPECT_EQ(ToByte(-3), 0);
  EXPECT_EQ(ToByte(7), 255);
  // NaN compares false with everything, so an ordinary clamp passes it on, and converting it to an
  // integer is undefined; it needs handling of its own.
  EXPECT_EQ(ToByte(std::nanf("")), 0);
  EXPECT_EQ(ToByte(0.5f), 128);
}

TEST(TextureImage, PremultiplyingScalesColourByAlpha) {
  Bitmap image(2, 1, Color(1, 0.5f, 0.2f, 0.5f));
  // A fully transparent white pixel must lose its colour altogether, which the last check reads
  // back as 0.
  image.SetPixel(1, 0, Color(1, 1, 1, 0));
  const Bitmap result = Premultiplied(image);
  EXPECT_EQ(result.PixelBytes(0, 0)[0], 128);
  // 0.5 * 0.5 * 255 = 63.75, rounded to 64.
  EXPECT_EQ(result.PixelBytes(0, 0)[1], 64);
  EXPECT_EQ(result.PixelBytes(0, 0)[3], 128);
  EXPECT_EQ(result.PixelBytes(1, 0)[0], 0);
}

TEST(TextureImage, DifferenceIsZeroForEqualAndOneForMismatchedSizes) {
  const Bitmap black(4, 4, Color(0, 0, 0, 1)), white(4, 4, Color(1, 1, 1, 1));
  EXPECT_EQ(MeanDifference(black, black), 0);
  EXPECT_NEAR(MeanDifference(black, white), 0.75f, 1e-4f);  // alpha agrees
  // Pictures of different sizes count as wholly different, without comparing pixels.
  EXPECT_EQ(MeanDifference(black, Bitmap(4, 5)), 1);
}

// The expected distance is negative inside a shape and positive outside.
struct DistanceCase {
  const char* shape;
  Vec2 point;
  float expected;
};

// Turns a shape's name into a call with fixed dimensions, so the expected numbers in the table
// hold only for the sizes given here. An unknown name returns a huge value, which makes a misspelt
// case fail.
float DistanceOf(const DistanceCase& c) {
  const std::array<Vec2, 3> triangle{Vec2(0, 0), Vec2(4, 0), Vec2(0, 4)};
  const std::string_view shape = c.shape;
  if (shape == "circle") return sdf::Circle(c.point, {1, 1}, 2);
  if (shape == "box") return sdf::RoundedBox(c.point, {0, 0}, {2, 1}, 0);
  if (shape == "rounded box") return sdf::RoundedBox(c.point, {0, 0}, {2, 2}, 1);
  if (shape == "capsule") return sdf::Capsule(c.point, {0, 0}, {4, 0}, 1);
  if (shape == "triangle") return sdf::Polygon(c.point, triangle);
  if (shape == "star") return sdf::Star(c.point, {0, 0}, 2, 1, 5, 0);
  if (shape == "arc") return sdf::Arc(c.point, {0, 0}, 2, 0, Pi / 2);
  if (shape == "ellipse") return sdf::Ellipse(c.point, {0, 0}, {3, 1});
  return 1e9f;
}

TEST(TextureSignedDistance, ShapesMeasureDistanceWithTheRightSign) {
  // Box point (5, 5) lies 3 and 4 beyond the corner (2, 1), hence 5. The rounded box's corner
  // circle is centred on (1, 1), so (2, 2) is sqrt(2) from it, less the radius 1. From (-2, 0) the
  // nearest point of the quarter arc is its end at (0, 2), hence 2 * sqrt(2).
  const DistanceCase cases[] = {
      {"circle", {1, 1}, -2},         {"circle", {4, 1}, 1},          {"box", {0, 0}, -1},
      {"box", {3, 0}, 1},             {"box", {5, 5}, 5},             {"rounded box", {2, 2}, std::sqrt(2.0f) - 1},
      {"capsule", {2, 3}, 2},         {"capsule", {-2, 0}, 1},        {"triangle", {1, 1}, -1},
      {"triangle", {-1, 0}, 1},       {"triangle", {3, 3}, std::sqrt(2.0f)},
      {"star", {2.5f, 0}, 0.5f},      {"star", {0, 0}, -0.8f},        {"arc", {0, 3}, 1},
      {"arc", {-2, 0}, 2 * std::sqrt(2.0f)}, {"ellipse", {5, 0}, 2}, {"ellipse", {0, 0.5f}, -0.5f},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " at (" + std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ")");
    // The star's inner value is a bound, not exact: only its sign matters.
    if (std::string_view(c.shape) == "star" && c.expected < 0) {
      EXPECT_LT(DistanceOf(c), 0);
    } else {
      EXPECT_NEAR(DistanceOf(c), c.expected, 0.02f);
    }
  }
}

TEST(TextureShapePainter, FilledCircleCoversItsAreaWithSoftEdges) {
  Bitmap image(32, 32, Color(1, 1, 1, 0));
  FillCircle(image, {16, 16}, 10, Color(1, 1, 1, 1));
  float alphaSum = 0;
  int partial = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float a = image.Pixel(x, y).a;
      alphaSum += a;
      if (a > 0.05f && a < 0.95f) ++partial;
    }
  }
  // Summed coverage approximates the area in pixels: pi * 10 * 10 is about 314, give or take 6.3.
  EXPECT_NEAR(alphaSum, Pi * 100, Pi * 100 * 0.02f);
  EXPECT_GT(partial, 20);  // an anti-aliased rim, not a staircase
  // This corner is more than 22 pixels from the centre, far beyond the radius of 10, so it must
  // stay exactly untouched.
  EXPECT_EQ(image.Pixel(0, 0).a, 0);
  EXPECT_EQ(image.Pixel(16, 16).a, 1);
}

}  // namespace
}  // namespace qv
