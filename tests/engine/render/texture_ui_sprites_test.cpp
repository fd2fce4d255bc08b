// Interface sprites: the right shape in the right place, tintable, distinct.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/render/ui_sprites.h"

namespace qv {
namespace {

constexpr int spriteSize = 128;

struct Probe {
  Vec2 point;   // sprite units: -1 .. 1, y down
  float alpha;  // expected coverage there
};

// One row of the table: a sprite and the points that tell its shape apart from a plain blob.
struct SpriteCase {
  const char* name;
  std::vector<Probe> probes;
};

// Where each sprite must be solid and where it must be see-through: holes,
// gaps and the spaces between parts are what make an icon readable.
const std::vector<SpriteCase>& SpriteCases() {
  // Built on the first call and kept, so the returned reference stays valid for the whole run.
  static const std::vector<SpriteCase> cases{
      {"Panel", {{{0, 0}, 1}, {{0.9f, 0}, 1}, {{0.99f, 0.99f}, 0}}},
      {"PanelRim", {{{0, 0}, 0}, {{0.93f, 0}, 1}, {{0.99f, 0.99f}, 0}}},
      {"Button", {{{0, 0}, 1}, {{0, 0.9f}, 1}, {{0.99f, 0.99f}, 0}}},
      {"ButtonLeft", {{{0.95f, -0.95f}, 1}, {{-0.95f, -0.95f}, 0}}},
      {"ButtonRight", {{{-0.95f, -0.95f}, 1}, {{0.95f, -0.95f}, 0}}},
      {"Circle", {{{0, 0}, 1}, {{0.9f, 0}, 1}, {{0.9f, 0.9f}, 0}}},
      {"Ring", {{{0, 0}, 0}, {{0.86f, 0}, 1}, {{0.9f, 0.9f}, 0}}},
      {"Pause", {{{0, 0}, 0}, {{-0.32f, 0}, 1}, {{0.32f, 0}, 1}}},
      {"Play", {{{0, 0}, 1}, {{-0.6f, 0}, 0}, {{0.5f, -0.5f}, 0}}},
      {"Settings", {{{0, 0}, 0}, {{0.45f, 0}, 1}, {{0.74f, 0}, 1}, {{0.69f, 0.29f}, 0}}},
      {"Star", {{{0, 0.05f}, 1}, {{0, -0.6f}, 1}, {{0.35f, -0.43f}, 0}}},
      {"StarOutline", {{{0, 0.05f}, 0}, {{0.19f, -0.22f}, 1}, {{0.35f, -0.43f}, 0}}},
      {"Coin", {{{0, 0}, 1}, {{0.8f, 0}, 1}, {{0.95f, 0.95f}, 0}}},
      {"Lock", {{{0, 0}, 1}, {{0, 0.2f}, 0}, {{0, -0.56f}, 1}, {{0, -0.3f}, 0}}},
      {"ArrowLeft", {{{-0.26f, 0}, 1}, {{0.26f, 0}, 0}}},
      {"ArrowRight", {{{0.26f, 0}, 1}, {{-0.26f, 0}, 0}}},
      {"Back", {{{0, 0}, 1}, {{-0.58f, 0}, 1}, {{0, 0.5f}, 0}}},
      {"SoundOn", {{{-0.5f, 0}, 1}, {{0.26f, 0}, 1}, {{0.56f, 0}, 1}, {{0.41f, 0}, 0}}},
      {"SoundOff", {{{-0.5f, 0}, 1}, {{0.46f, 0}, 1}, {{0.26f, 0}, 0}, {{0.56f, 0.5f}, 0}}},
      {"MusicOn", {{{-0.4f, 0.5f}, 1}, {{0, 0}, 0}, {{0.64f, -0.3f}, 1}}},
      {"MusicOff", {{{-0.4f, 0.5f}, 1}, {{0, 0}, 1}, {{0.5f, 0.34f}, 0}}},
      {"Restart", {{{0, 0.04f}, 0}, {{0, 0.58f}, 1}, {{-0.54f, 0.04f}, 1}}},
      {"Home", {{{0, 0.55f}, 0}, {{0.35f, 0.3f}, 1}, {{0, -0.7f}, 1}, {{0, -0.3f}, 0}}},
      {"Menu", {{{0, 0}, 1}, {{0, -0.46f}, 1}, {{0, -0.23f}, 0}}},
      {"Share", {{{0.42f, -0.5f}, 1}, {{-0.44f, 0}, 1}, {{0, 0}, 0}}},
      {"Trophy", {{{0, -0.2f}, 1}, {{0, 0.28f}, 1}, {{0.3f, 0.3f}, 0}}},
      {"Leaderboard", {{{0, 0.3f}, 1}, {{0, -0.46f}, 1}, {{-0.54f, 0}, 0}}},
      {"Stats", {{{0.46f, -0.3f}, 1}, {{-0.46f, -0.3f}, 0}, {{0, 0.74f}, 1}}},
      {"Info", {{{0, 0}, 0}, {{0.5f, 0}, 1}, {{0, -0.4f}, 0}}},
      {"Check", {{{-0.16f, 0.42f}, 1}, {{0, -0.5f}, 0}}},
      {"Close", {{{0, 0}, 1}, {{0, 0.5f}, 0}, {{0.5f, 0.5f}, 1}}},
      {"Flag", {{{-0.52f, 0.5f}, 1}, {{0, -0.4f}, 1}, {{0.3f, 0.4f}, 0}}},
      {"Clock", {{{0, -0.3f}, 1}, {{0, 0.72f}, 1}, {{-0.3f, 0.3f}, 0}}},
      {"JoystickBase", {{{0, 0}, 0.28f}, {{0.9f, 0}, 1}, {{0.95f, 0.95f}, 0}}},
      {"JoystickKnob", {{{0, 0}, 1}, {{0.95f, 0}, 0}}},
      {"Halo", {{{0, 0}, 1}, {{0.5f, 0}, 0.2f}, {{0.99f, 0}, 0}}},
      {"BlobShadow", {{{0, 0}, 1}, {{0.5f, 0}, 0.4f}, {{0.99f, 0}, 0}}},
      {"VerticalFade", {{{0, -0.99f}, 0}, {{0, 0}, 0.5f}, {{0, 0.99f}, 1}}},
  };
  return cases;
}

// Alpha of the pixel under a point in sprite units. At 128 pixels, 0 maps to pixel 64 and 0.99 to
// pixel 127; the clamp brings a point at exactly 1, which would give 128, back to the last pixel.
float AlphaAt(const Bitmap& sprite, Vec2 point) {
  const int x = std::clamp(static_cast<int>((point.x + 1) / 2 * static_cast<float>(sprite.width)), 0, sprite.width - 1);
  const int y = std::clamp(static_cast<int>((point.y + 1) / 2 * static_cast<float>(sprite.height)), 0, sprite.height - 1);
  return sprite.Pixel(x, y).a;
}

// Probes each sprite at its listed points and notes its name, then checks the notes against
// SpriteNames. A newly added sprite therefore fails here until it gets a row in the table.
TEST(TextureUiSprites, EverySpriteHasItsShapeWhereExpected) {
  std::set<std::string> checked;
  for (const SpriteCase& c : SpriteCases()) {
    SCOPED_TRACE(c.name);
    // Has to come before MakeSprite, which answers an unknown name with a circle; a misspelt row
    // would otherwise be probed as the wrong shape.
    ASSERT_TRUE(HasSprite(c.name));
    const Bitmap sprite = MakeSprite(c.name, spriteSize);
    for (const Probe& probe : c.probes) {
      // The tolerance absorbs small shading and rounding differences but still tells partial
      // coverage from solid or empty: an expected 0.28 accepts 0.18 to 0.38.
      EXPECT_NEAR(AlphaAt(sprite, probe.point), probe.alpha, 0.1f)
          << "at (" << probe.point.x << ", " << probe.point.y << ")";
    }
    checked.insert(c.name);
  }
  // The table covers every sprite there is.
  for (std::string_view name : SpriteNames()) EXPECT_TRUE(checked.count(std::string(name))) << name;
}

// Filtering blends neighbouring texels, including fully transparent ones, so dark colour hidden
// under zero alpha would bleed into the edges. Alpha is therefore ignored here and the colour of
// see-through pixels is held to the same limit.
TEST(TextureUiSprites, SpritesAreLightEverywhereSoTintingAndFilteringAddNoDarkFringe) {
  for (std::string_view name : SpriteNames()) {
    const Bitmap sprite = MakeSprite(name, 64);
    std::uint8_t darkest = 255;
    for (size_t i = 0; i < sprite.rgba.size(); i += 4) {
      // Steps over whole pixels and takes red, green and blue, leaving out the alpha byte at i +
      // 3.
      darkest = std::min({darkest, sprite.rgba[i], sprite.rgba[i + 1], sprite.rgba[i + 2]});
    }
    EXPECT_GE(darkest, 180) << name;
  }
}

// A hard-edged shape would have alpha values of just 0 and 255. The test counts the pixels clearly
// in between and asks for more of them than one side of the sprite, 128.
TEST(TextureUiSprites, EdgesAreAntiAliased) {
  for (std::string_view name : {"Circle", "Star", "Settings", "Lock", "Check"}) {
    const Bitmap sprite = MakeSprite(name, spriteSize);
    int partial = 0;
    // Starts at the first alpha byte. The limits of 10 and 245 keep nearly empty and nearly solid
    // pixels from counting as edges.
    for (size_t i = 3; i < sprite.rgba.size(); i += 4) partial += sprite.rgba[i] > 10 && sprite.rgba[i] < 245;
    EXPECT_GT(partial, spriteSize) << name;
  }
}

TEST(TextureUiSprites, EverySpriteDiffersFromEveryOther) {
  const std::vector<std::string_view> names = SpriteNames();
  std::vector<Bitmap> sprites;
  // Drawn once up front, since each picture takes part in many comparisons.
  for (std::string_view name : names) sprites.push_back(MakeSprite(name, 64));
  for (size_t a = 0; a < sprites.size(); ++a) {
    for (size_t b = a + 1; b < sprites.size(); ++b) {
      // The halves of a toggle differ from a whole button only in two corners.
      EXPECT_GT(MeanDifference(sprites[a], sprites[b]), 0.005f) << names[a] << " vs " << names[b];
    }
  }
}

// Rows and columns inside the nine-slice middle must be copies of each other,
// or stretching the sprite would smear its corners.
TEST(TextureUiSprites, NineSliceMiddlesStretchWithoutChangingTheLook) {
  struct SliceCase {
    const char* name;
    bool uniformRows;  // buttons shade downwards, so only their columns repeat
  };
  for (const SliceCase& c : {SliceCase{"Panel", true}, SliceCase{"PanelRim", true},
                             SliceCase{"Button", false}, SliceCase{"ButtonLeft", false}, SliceCase{"ButtonRight", false}}) {
    SCOPED_TRACE(c.name);
    const Bitmap sprite = MakeSprite(c.name, spriteSize);
    const int border = NineSliceBorder(c.name, spriteSize);
    ASSERT_GT(border, 0);
    // With borders under half the side, the centre line at 64 is sure to lie in the stretched
    // part: even a border of 63 leaves columns 63 and 64 in the middle. The loops below use that
    // line as their reference.
    ASSERT_LT(border * 2, spriteSize);
    const int middle = spriteSize / 2;
    for (int y = 0; y < spriteSize; ++y) {
      // Runs over the stretched columns but over all rows, so the top and bottom borders have to
      // repeat sideways as well.
      for (int x = border; x < spriteSize - border; ++x) {
        // One and a half steps of an 8-bit channel: neighbours may differ by a single rounding
        // step, but not by two.
        EXPECT_LE(std::abs(sprite.Pixel(x, y).a - sprite.Pixel(middle, y).a), 1.5f / 255) << x << ", " << y;
      }
    }
    if (!c.uniformRows) continue;
    // The same check turned round: stretched rows against the middle row, over the full width
    // including the side borders.
    for (int y = border; y < spriteSize - border; ++y) {
      for (int x = 0; x < spriteSize; ++x) {
        EXPECT_LE(std::abs(sprite.Pixel(x, y).a - sprite.Pixel(x, middle).a), 1.5f / 255) << x << ", " << y;
      }
    }
  }
  // A border of 0 marks a sprite that is not meant to be nine-sliced.
  for (std::string_view icon : {"Star", "Circle", "Halo"}) EXPECT_EQ(NineSliceBorder(icon, spriteSize), 0) << icon;
}

// The lip has to lie within the border, because that part keeps its height when the button is
// stretched.
TEST(TextureUiSprites, ButtonHasADarkerLipInsideItsBottomBorder) {
  const Bitmap button = MakeSprite("Button", spriteSize);
  const int border = NineSliceBorder("Button", spriteSize);
  const Color face = button.Pixel(spriteSize / 2, spriteSize / 2);
  // Halfway into the bottom border: a border of 40, for instance, would put this at row 108 of
  // 128.
  const Color lip = button.Pixel(spriteSize / 2, spriteSize - border / 2);
  // Red stands in for brightness here; the margin of 0.1 is about 25 steps of 255, well beyond
  // rounding.
  EXPECT_LT(lip.r, face.r - 0.1f);
  // The lip is shading and not transparency, so alpha must be exactly full.
  EXPECT_EQ(lip.a, 1);
}

// The fallback covers the picture alone: HasSprite still says no, so callers can tell a
// substituted circle from a real one by asking first.
TEST(TextureUiSprites, UnknownNameGivesACircle) {
  EXPECT_FALSE(HasSprite("Dragon"));
  EXPECT_EQ(MakeSprite("Dragon", 32), MakeSprite("Circle", 32));
  EXPECT_EQ(NineSliceBorder("Dragon", 32), 0);
}

}  // namespace
}  // namespace qv
