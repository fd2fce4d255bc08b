/*
 * Turns an easing choice into a position tween and decides which colliders a platform carries.
 * Riding is plain parenting: a platform's stay callback calls CarryRider repeatedly, and its exit
 * callback calls DropRider, each after asking IsRider.
 */
#include "game/mechanisms/platform_travel.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace qv {

const std::vector<std::string_view>& AnimationTypeNames() {
  // Listed in the order of the enum's values, so a name's index equals its value; a new type must
  // be added at the same place in both.
  static const std::vector<std::string_view> names = {"InOutQuad", "InOutSine", "Linear", "None"};
  return names;
}

std::optional<Ease> TravelEase(AnimationType type) {
  switch (type) {
    case AnimationType::InOutQuad:
      return Ease::InOutQuad;
    case AnimationType::InOutSine:
      return Ease::InOutSine;
    case AnimationType::Linear:
      return Ease::Linear;
    default:
      return std::nullopt;
  }
}

void Travel(Transform& platform, const Vec3& target, float seconds, AnimationType type) {
  const std::optional<Ease> ease = TravelEase(type);
  // Callers keep their own timers, so returning without a tween costs a trip its movement but not
  // its duration.
  if (!ease) return;
  TweenLocalPosition(platform, target, seconds).SetEase(*ease);
}

bool IsRider(const Collider& collider) {
  const GameObject& object = collider.gameObject();
  return !collider.isTrigger && (object.CompareTag("Player") || object.CompareTag("ActivationBall"));
}

void CarryRider(Transform& platform, Collider& rider) {
  Transform& riderTransform = rider.transform();
  // A rider that holds the platform (directly or further up) cannot ride it.
  if (platform.IsDescendantOf(&riderTransform)) return;
  riderTransform.SetParent(&platform);
}

void DropRider(Collider& rider) { rider.transform().SetParent(nullptr); }

}  // namespace qv
