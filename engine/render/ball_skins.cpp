/*
 * Finds a ball's paint function by name in one table and paints the skin with it. Listing, lookup
 * and painting share that table, so its order is the listed order and its first entry is the
 * fallback. The colour helpers at the end serve the skin functions.
 */
#include "engine/render/ball_skins.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/render/ball_skin_library.h"

namespace qv {
namespace {

using SkinFunction = Color (*)(const SpherePoint&);

struct SkinEntry {
  std::string_view name;
  SkinFunction paint;
};

// The shop order: the first two balls are owned from the start.
constexpr auto skinTable = std::to_array<SkinEntry>({
    {"Basketball", skins::Basketball},
    {"Football", skins::Football},
    {"Tennis", skins::Tennis},
    {"Volleyball", skins::Volleyball},
    {"Beach Ball", skins::BeachBall},
    {"Bowling", skins::Bowling},
    {"Eight Ball", skins::EightBall},
    {"Golf", skins::Golf},
    {"Baseball", skins::Baseball},
    {"Neon", skins::Neon},
    {"Metal", skins::Metal},
    {"Planet", skins::Planet},
});

// Compares names the way a person would read them: "BEACH BALL" and
// "beachball" are the same ball.
bool SameName(std::string_view a, std::string_view b) {
  // Steps past separators and returns the next character in lower case, or -1 at the end, which no
  // character can equal. The cast matters because std::tolower is undefined for negative char
  // values.
  auto next = [](std::string_view s, size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '_' || s[i] == '-')) ++i;
    return i < s.size() ? std::tolower(static_cast<unsigned char>(s[i++])) : -1;
  };
  size_t i = 0, j = 0;
  for (;;) {
    const int ca = next(a, i), cb = next(b, j);
    if (ca != cb) return false;
    // Both names ended together; trailing separators were skipped, so "Golf-" matches "Golf".
    if (ca < 0) return true;
  }
}

const SkinEntry* FindSkin(std::string_view name) {
  for (const SkinEntry& entry : skinTable) {
    if (SameName(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string_view> BallSkinNames() {
  std::vector<std::string_view> names;
  for (const SkinEntry& entry : skinTable) names.push_back(entry.name);
  return names;
}

bool HasBallSkin(std::string_view ballName) { return FindSkin(ballName) != nullptr; }

Bitmap MakeBallSkin(std::string_view ballName, int size) {
  const SkinEntry* entry = FindSkin(ballName);
  if (!entry) entry = &skinTable[0];
  // The picture is twice as wide as high: size 5 gives 5 × 2, size 0 gives 2 × 1.
  const int width = std::max(size, 2);
  return PaintSphere(width, std::max(width / 2, 1), entry->paint);
}

namespace skins {

Color Scaled(const Color& color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Keeps the base's alpha and ignores the paint's; only coverage decides the mix.
Color Over(const Color& base, const Color& paint, float coverage) {
  const float t = std::clamp(coverage, 0.0f, 1.0f);
  return {base.r + (paint.r - base.r) * t, base.g + (paint.g - base.g) * t, base.b + (paint.b - base.b) * t,
          base.a};
}

// The edges must differ, as their distance is the divisor. Edges in falling order give a falling
// ramp: from 1 to 0, x = 0.25 gives t = 0.75 and about 0.84.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace skins
}  // namespace qv
