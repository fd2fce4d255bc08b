// The ball skins: one per ball of the shop, each recognisable and seamless.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ball_skins.h"
#include "engine/render/sphere_painter.h"

namespace qv {
namespace {

// Checks the generated ball skins as bitmaps in memory, by measuring their colours instead of
// comparing them with stored pictures. The general tests loop over BallSkinNames, so a skin added
// to that list is held at once to the rules on size, opacity, difference, seam and repeatability.
// The basketball and the football have tests of their own that count dark, light and orange
// texels. The last test pins down the mapping from picture to sphere, on which the pole, equator
// and meridian positions used here rest.
constexpr int skinSize = 256;

// The Rec. 709 weights add up to 1, so white gives 1 and black 0. They are applied to the stored
// channel values as they are.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The ratio keeps yellow out: red 0.9 with green 0.5 passes, as 0.9 > 0.7, but red 0.7 with green
// 0.55 fails, as 0.7 < 0.77.
bool IsOrange(const Color& c) { return c.r > 0.55f && c.g > 0.2f && c.g < 0.6f && c.b < 0.3f && c.r > c.g * 1.4f; }

// Mean absolute difference between two columns.
float ColumnDifference(const Bitmap& image, int a, int b) {
  float sum = 0;
  for (int y = 0; y < image.height; ++y) {
    const Color ca = image.Pixel(a, y), cb = image.Pixel(b, y);
    sum += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
  }
  // A mean per colour channel, from 0 to 1; alpha is left out.
  return sum / static_cast<float>(3 * image.height);
}

TEST(TextureBallSkins, TheShopListHasTheBasketballFirstAndAtLeastTenBalls) {
  const std::vector<std::string_view> names = BallSkinNames();
  // Must stop the test on failure, because the first two entries are indexed next.
  ASSERT_GE(names.size(), 10u);
  EXPECT_EQ(names[0], "Basketball");
  EXPECT_EQ(names[1], "Football");
  for (std::string_view name : names) EXPECT_TRUE(HasBallSkin(name)) << name;
}

TEST(TextureBallSkins, EverySkinIsAnOpaqueTwoToOnePicture) {
  for (std::string_view name : BallSkinNames()) {
    SCOPED_TRACE(std::string(name));
    const Bitmap skin = MakeBallSkin(name, skinSize);
    ASSERT_EQ(skin.width, skinSize);
    ASSERT_EQ(skin.height, skinSize / 2);
    // Starting at 3 in steps of 4 visits just the alpha bytes. The first bad one ends the whole
    // test, so later skins go unchecked in that run.
    for (size_t i = 3; i < skin.rgba.size(); i += 4) ASSERT_EQ(skin.rgba[i], 255);
  }
}

TEST(TextureBallSkins, EverySkinDiffersClearlyFromEveryOther) {
  const std::vector<std::string_view> names = BallSkinNames();
  std::vector<Bitmap> skins;
  for (std::string_view name : names) skins.push_back(MakeBallSkin(name, 128));
  for (size_t a = 0; a < skins.size(); ++a) {
    for (size_t b = a + 1; b < skins.size(); ++b) {
      // The mean includes alpha, which is equal in opaque skins, so 0.04 stands for about 0.053
      // per colour channel.
      EXPECT_GT(MeanDifference(skins[a], skins[b]), 0.04f) << names[a] << " vs " << names[b];
    }
  }
}

TEST(TextureBallSkins, SkinsWrapAroundTheBallWithoutAVisibleSeam) {
  for (std::string_view name : BallSkinNames()) {
    SCOPED_TRACE(std::string(name));
    const Bitmap skin = MakeBallSkin(name, skinSize);
    // Across the wrap the picture may change no more than between the
    // neighbouring columns on either side of it.
    const float wrap = ColumnDifference(skin, skin.width - 1, 0);
    const float inside = std::max(ColumnDifference(skin, 0, 1), ColumnDifference(skin, skin.width - 2, skin.width - 1));
    // The 0.01 gives plain skins some room, where inside may be 0. With inside at 0.02 the wrap
    // may reach 0.05.
    EXPECT_LE(wrap, inside * 2 + 0.01f);
  }
}

TEST(TextureBallSkins, BasketballIsMostlyOrangeWithDarkSeamLines) {
  const Bitmap skin = MakeBallSkin("Basketball", 512);
  int orange = 0, dark = 0;
  for (int y = 0; y < skin.height; ++y) {
    for (int x = 0; x < skin.width; ++x) {
      const Color c = skin.Pixel(x, y);
      orange += IsOrange(c);
      dark += Luminance(c) < 0.12f;
    }
  }
  const float total = static_cast<float>(skin.width * skin.height);
  EXPECT_GT(orange / total, 0.75f);
  EXPECT_GT(dark / total, 0.02f);
  EXPECT_LT(dark / total, 0.15f);
  // The seams are lines: the equator row and the meridian at u = 0.25 are
  // dark almost all along, while a row halfway to the pole is mostly not.
  auto darkShare = [&](auto pixelAt, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += Luminance(pixelAt(i)) < 0.12f;
    return static_cast<float>(n) / static_cast<float>(count);
  };
  const int equator = skin.height / 2;
  // With 256 rows the equator lies between rows 127 and 128, so the darker of the two counts.
  const float equatorDark = std::max(darkShare([&](int x) { return skin.Pixel(x, equator); }, skin.width),
                                     darkShare([&](int x) { return skin.Pixel(x, equator - 1); }, skin.width));
  EXPECT_GT(equatorDark, 0.9f);
  EXPECT_GT(darkShare([&](int y) { return skin.Pixel(skin.width / 4, y); }, skin.height), 0.9f);
  // Row 64 of 256 lies 45 degrees above the equator, where seams are only crossed, not followed.
  EXPECT_LT(darkShare([&](int x) { return skin.Pixel(x, skin.height / 4); }, skin.width), 0.2f);
}

// Twelve pentagons of a truncated icosahedron cover 18.5 % of its sphere.
TEST(TextureBallSkins, FootballIsWhiteWithAFifthInBlackPentagons) {
  const Bitmap skin = MakeBallSkin("Football", 512);
  // Weighted by each row's area on the ball, so the poles count fairly.
  double dark = 0, light = 0, total = 0;
  for (int y = 0; y < skin.height; ++y) {
    // The sine of the angle from the pole at the row's centre: about 0.006 for row 0 of 256 and
    // nearly 1 in the middle.
    const double weight = std::sin(Pi * (y + 0.5) / skin.height);
    for (int x = 0; x < skin.width; ++x) {
      const float l = Luminance(skin.Pixel(x, y));
      dark += weight * (l < 0.2f);
      // Texels between 0.2 and 0.8, such as blended edges, count as neither, so the two shares
      // need not add up to 1.
      light += weight * (l > 0.8f);
      total += weight;
    }
  }
  EXPECT_NEAR(dark / total, 0.185, 0.02);
  EXPECT_GT(light / total, 0.7);
}

TEST(TextureBallSkins, NamesAreMatchedIgnoringCaseAndSpaces) {
  const Bitmap reference = MakeBallSkin("Beach Ball", 64);
  EXPECT_EQ(MakeBallSkin("BEACH BALL", 64), reference);
  EXPECT_EQ(MakeBallSkin("beachball", 64), reference);
  EXPECT_TRUE(HasBallSkin("eight_ball"));
  EXPECT_FALSE(HasBallSkin("Cube"));
}

TEST(TextureBallSkins, UnknownNameFallsBackToTheBasketball) {
  // An unknown name still yields a usable picture, so only HasBallSkin tells a caller that the
  // name was wrong.
  EXPECT_EQ(MakeBallSkin("No Such Ball", 64), MakeBallSkin("Basketball", 64));
}

TEST(TextureBallSkins, GenerationIsRepeatable) {
  for (std::string_view name : BallSkinNames()) EXPECT_EQ(MakeBallSkin(name, 64), MakeBallSkin(name, 64)) << name;
}

TEST(TextureBallSkins, MappingPutsTheTopPoleInTheFirstRow) {
  EXPECT_NEAR(SphereDirection(0.3f, 0).y, 1, 1e-6f);
  EXPECT_NEAR(SphereDirection(0.3f, 1).y, -1, 1e-6f);
  const Vec3 front = SphereDirection(0.25f, 0.5f);
  EXPECT_NEAR(front.z, 1, 1e-5f);
  // u = 0 and u = 1 must be the same direction, or no skin could close without a seam.
  const Vec3 start = SphereDirection(0, 0.5f), end = SphereDirection(1, 0.5f);
  EXPECT_NEAR(glm::length(start - end), 0, 1e-5f);
}

}  // namespace
}  // namespace qv
