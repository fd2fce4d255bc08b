#include "engine/render/ui_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/icon_shapes.h"
#include "engine/render/signed_distance.h"

namespace qv {
namespace {

using namespace qv::sdf;

// What a sprite paints at one texel: `p` in sprite units (-1 .. 1, y down)
// and the width of a texel in the same units.
using SpritePaint = Color (*)(Vec2 p, float texel);

// White of brightness `grey` over the inside of a distance field.
Color Solid(float distance, float texel, float grey = 1, float alpha = 1) {
  return {grey, grey, grey, alpha * Coverage(distance / texel)};
}

template <float (*Shape)(Vec2)>
Color Icon(Vec2 p, float texel) {
  return Solid(Shape(p), texel);
}

float PanelShape(Vec2 p) { return RoundedBox(p, {0, 0}, {0.97f, 0.97f}, 0.30f); }
float ButtonShape(Vec2 p) { return RoundedBox(p, {0, 0}, {0.97f, 0.97f}, 0.42f); }

Color Panel(Vec2 p, float texel) { return Solid(PanelShape(p), texel); }
Color PanelRim(Vec2 p, float texel) { return Solid(Outline(PanelShape(p) + 0.035f, 0.035f), texel); }

// A face that darkens slightly downwards over a darker lip: the button reads
// as raised under any tint.
Color ButtonFace(float distance, Vec2 p, float texel) {
  const float lip = std::clamp((p.y - 0.60f) / texel + 0.5f, 0.0f, 1.0f);
  const float face = 1 - 0.06f * std::clamp((p.y + 0.6f) / 1.2f, 0.0f, 1.0f);
  return Solid(distance, texel, face + (0.74f - face) * lip);
}

Color Button(Vec2 p, float texel) { return ButtonFace(ButtonShape(p), p, texel); }
// Halves of a two-part toggle: rounded on the outer side only.
Color ButtonLeft(Vec2 p, float texel) {
  return ButtonFace(Intersect(RoundedBox(p, {0.5f, 0}, {1.47f, 0.97f}, 0.42f), p.x - 1), p, texel);
}
Color ButtonRight(Vec2 p, float texel) {
  return ButtonFace(Intersect(RoundedBox(p, {-0.5f, 0}, {1.47f, 0.97f}, 0.42f), -1 - p.x), p, texel);
}

Color Disc(Vec2 p, float texel) { return Solid(Circle(p, {0, 0}, 0.96f), texel); }
Color Ring(Vec2 p, float texel) { return Solid(Outline(Circle(p, {0, 0}, 0.86f), 0.1f), texel); }

Color StarFilled(Vec2 p, float texel) { return Solid(icons::Star(p), texel); }
Color ArrowRight(Vec2 p, float texel) { return Solid(icons::Chevron(p), texel); }
Color ArrowLeft(Vec2 p, float texel) { return Solid(icons::Chevron(Vec2(-p.x, p.y)), texel); }

Color SoundOn(Vec2 p, float texel) { return Solid(Union(icons::Speaker(p), icons::SoundWaves(p)), texel); }
Color SoundOff(Vec2 p, float texel) {
  return Solid(Union(icons::Speaker(p), icons::Cross(p, {0.46f, 0}, 0.22f, 0.075f)), texel);
}
Color MusicOn(Vec2 p, float texel) { return Solid(icons::MusicNote(p), texel); }
Color MusicOff(Vec2 p, float texel) {
  // A clear gap around the slash keeps it readable at small sizes.
  return Solid(Union(Subtract(icons::MusicNote(p), icons::Slash(p, 0.17f)), icons::Slash(p, 0.075f)), texel);
}
Color Close(Vec2 p, float texel) { return Solid(icons::Cross(p, {0, 0}, 0.50f, 0.13f), texel); }

// A coin: a rim and a raised star in slightly darker shades, so that a gold
// tint shows the relief.
Color Coin(Vec2 p, float texel) {
  const float disc = Circle(p, {0, 0}, 0.90f);
  const float groove = Outline(Circle(p, {0, 0}, 0.70f), 0.045f);
  const float star = sdf::Star(p, {0, 0.03f}, 0.42f, 0.18f, 5, -Pi / 2);
  float grey = 1 - 0.22f * Coverage(groove / texel);
  grey -= 0.14f * Coverage(star / texel);
  return Solid(disc, texel, grey);
}

Color JoystickBase(Vec2 p, float texel) {
  const float ring = Outline(Circle(p, {0, 0}, 0.90f), 0.06f);
  const float inside = Circle(p, {0, 0}, 0.90f);
  const float alpha = std::max(Coverage(ring / texel), 0.28f * Coverage(inside / texel));
  return {1, 1, 1, alpha};
}

Color JoystickKnob(Vec2 p, float texel) {
  const float r = glm::length(p);
  // Brighter towards the upper left, like a lit dome.
  const float grey = 0.80f + 0.20f * std::clamp(1 - glm::length(p - Vec2(-0.25f, -0.3f)) / 1.2f, 0.0f, 1.0f);
  return Solid(r - 0.80f, texel, grey);
}

// Soft glow for stars, checkpoints and lasers (drawn additively).
Color Halo(Vec2 p, float) {
  const float r = std::min(glm::length(p), 1.0f);
  const float falloff = (1 - r) * (1 - r);
  const float core = std::exp(-r * r * 18);
  return {1, 1, 1, std::clamp(0.75f * falloff + 0.25f * core, 0.0f, 1.0f)};
}

// The ball's contact shadow: dense in the middle, gone at the rim.
Color BlobShadow(Vec2 p, float) {
  const float r2 = std::min(glm::dot(p, p), 1.0f);
  return {1, 1, 1, std::exp(-2.5f * r2) * (1 - r2)};
}

// Clear at the top, solid at the bottom, easing in between: a haze or a
// sky gradient laid over a plain colour.
Color VerticalFade(Vec2 p, float) {
  const float t = std::clamp((p.y + 1) / 2, 0.0f, 1.0f);
  return {1, 1, 1, t * t * (3 - 2 * t)};
}

struct SpriteEntry {
  std::string_view name;
  SpritePaint paint;
  float sliceBorder;  // share of the size
};

constexpr auto spriteTable = std::to_array<SpriteEntry>({
    {"Panel", Panel, 0.20f},
    {"PanelRim", PanelRim, 0.20f},
    {"Button", Button, 0.26f},
    {"ButtonLeft", ButtonLeft, 0.26f},
    {"ButtonRight", ButtonRight, 0.26f},
    {"Circle", Disc, 0},
    {"Ring", Ring, 0},
    {"Pause", Icon<icons::Pause>, 0},
    {"Play", Icon<icons::Play>, 0},
    {"Settings", Icon<icons::Gear>, 0},
    {"Star", StarFilled, 0},
    {"StarOutline", Icon<icons::StarOutline>, 0},
    {"Coin", Coin, 0},
    {"Lock", Icon<icons::Lock>, 0},
    {"ArrowLeft", ArrowLeft, 0},
    {"ArrowRight", ArrowRight, 0},
    {"Back", Icon<icons::BackArrow>, 0},
    {"SoundOn", SoundOn, 0},
    {"SoundOff", SoundOff, 0},
    {"MusicOn", MusicOn, 0},
    {"MusicOff", MusicOff, 0},
    {"Restart", Icon<icons::Restart>, 0},
    {"Home", Icon<icons::Home>, 0},
    {"Menu", Icon<icons::Menu>, 0},
    {"Share", Icon<icons::Share>, 0},
    {"Trophy", Icon<icons::Trophy>, 0},
    {"Leaderboard", Icon<icons::Leaderboard>, 0},
    {"Stats", Icon<icons::Stats>, 0},
    {"Info", Icon<icons::Info>, 0},
    {"Check", Icon<icons::Check>, 0},
    {"Close", Close, 0},
    {"Flag", Icon<icons::Flag>, 0},
    {"Clock", Icon<icons::Clock>, 0},
    {"JoystickBase", JoystickBase, 0},
    {"JoystickKnob", JoystickKnob, 0},
    {"Halo", Halo, 0},
    {"VerticalFade", VerticalFade, 0},
    {"BlobShadow", BlobShadow, 0},
});

const SpriteEntry* FindSprite(std::string_view name) {
  for (const SpriteEntry& entry : spriteTable) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string_view> SpriteNames() {
  std::vector<std::string_view> names;
  for (const SpriteEntry& entry : spriteTable) names.push_back(entry.name);
  return names;
}

bool HasSprite(std::string_view name) { return FindSprite(name) != nullptr; }

Bitmap MakeSprite(std::string_view name, int size) {
  const SpriteEntry* entry = FindSprite(name);
  if (!entry) entry = FindSprite("Circle");
  size = std::max(size, 8);
  Bitmap image(size, size);
  const float texel = 2.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p((static_cast<float>(x) + 0.5f) * texel - 1, (static_cast<float>(y) + 0.5f) * texel - 1);
      image.SetPixel(x, y, entry->paint(p, texel));
    }
  }
  return image;
}

int NineSliceBorder(std::string_view name, int size) {
  const SpriteEntry* entry = FindSprite(name);
  if (!entry) return 0;
  return static_cast<int>(std::ceil(entry->sliceBorder * static_cast<float>(std::max(size, 8))));
}

}  // namespace qv
