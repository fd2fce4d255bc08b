/*
 * Turns a progress value into an eased one and converts curve identifiers to and from their text
 * names. Evaluate clamps progress to 0..1 and picks one formula, either inline or through the
 * file-local helpers, which rely on that clamp. The name table serves both lookups, by position.
 * Nothing here keeps state, so calls don't depend on one another.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

constexpr float pi = 3.14159265358979323846f;
constexpr float backOvershoot = 1.70158f;

// Four parabolas with one steepness; n equals d squared, so the first reaches exactly 1 at t =
// 1/d, where the next takes over. Each later piece is recentred on its own low point and lifted.
// For t = 0.5 the second applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1 - std::pow(1 - t, static_cast<float>(power)); }
float InOutPower(float t, int power) {
  // The factor 2^(power-1) makes both halves meet at 0.5: for power 3, 4 * 0.125 = 0.5.
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                  : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
}

float InElastic(float t) {
  // The ends are pinned because the formula misses 0 at the start, giving about -0.0005.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
}
float OutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
}
float InOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  constexpr float c = 2 * pi / 4.5f;
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                  : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
}

// Order matters: EaseFromName casts a position to Ease and EaseName indexes by the value, so
// entries must follow the enum's order.
constexpr std::array<std::string_view, 31> names = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

// Back and elastic curves leave 0..1 on the way: InBack at 0.5 gives about -0.088. Callers must
// accept that.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // Pinned at 0, where the power alone would give 2^-10, about 0.001.
    case Ease::InExpo: return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (backOvershoot + 1) * t * t * t - backOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (backOvershoot + 1) * u * u * u + backOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = backOvershoot * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half replays the bounce at double speed and half height, mirrored first: t = 0.25 gives
    // (1 - 0.7656) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // A value matching no case falls back to linear, already clamped.
  return t;
}

// Matching is exact and case-sensitive, so "linear" yields no value.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

// Throws std::out_of_range for a value beyond the table.
std::string_view EaseName(Ease ease) { return names.at(static_cast<std::size_t>(ease)); }

}  // namespace qv
