#pragma once
// Named easing curves for tweens: progress 0..1 in, eased progress out
// (back and elastic overshoot, so the result may leave 0..1).

#include <optional>
#include <string_view>

namespace qv {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease defaultEase = Ease::OutQuad;

// Eased progress at `t` in 0..1; t outside is clamped. Every curve gives 0 at
// 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// "OutQuad", "InOutSine", … as level files write them.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace qv
