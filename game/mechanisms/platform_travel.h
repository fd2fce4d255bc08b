#pragma once
// What the travelling platforms share: the easing choice of their trips
// (AnimationType, the same values for FlyPlatform and MultistageFlyPlatform)
// and carrying riders by parenting while they stay in the platform's trigger.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/easing.h"

namespace qv {

class Collider;
class Transform;

// Easing of a platform's trips; None (or any value past Linear) gives no
// tween at all: the platform keeps its timing but stands still.
enum class AnimationType { InOutQuad, InOutSine, Linear, None };

const std::vector<std::string_view>& AnimationTypeNames();
std::optional<Ease> TravelEase(AnimationType type);

// Tweens the platform's local position to `target` over `seconds` with the
// easing of `type`; nothing when the type has no easing.
void Travel(Transform& platform, const Vec3& target, float seconds, AnimationType type);

// The ball and the activation balls ride; triggers riding on them do not.
bool IsRider(const Collider& collider);
// Makes a rider a child of the platform, keeping its world placement.
void CarryRider(Transform& platform, Collider& rider);
// A rider that leaves becomes a top-level object, whatever held it before.
void DropRider(Collider& rider);

}  // namespace qv
