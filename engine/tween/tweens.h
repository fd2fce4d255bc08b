#pragma once
// Tweens of scene values, started on the current engine's tween manager. Each
// is attached to its target so that KillTweens(target) finds it, and stops
// when the target is destroyed.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"

namespace qv {

class Transform;

enum class RotateSpace { World, Self };

TweenHandle TweenPosition(Transform& transform, const Vec3& end, float duration);
TweenHandle TweenLocalPosition(Transform& transform, const Vec3& end, float duration);
TweenHandle TweenLocalScale(Transform& transform, const Vec3& end, float duration);
// To an absolute rotation, the shortest way.
TweenHandle TweenRotation(Transform& transform, const Quat& end, float duration);
TweenHandle TweenLocalRotation(Transform& transform, const Quat& end, float duration);
// Adds `eulerDegrees` over the duration, about world axes or the object's own;
// may turn more than a full circle.
TweenHandle TweenRotateBy(Transform& transform, const Vec3& eulerDegrees, float duration,
                          RotateSpace space = RotateSpace::World);
// Interpolates the three angles as numbers from the present (0..360) ones.
TweenHandle TweenEulerAngles(Transform& transform, const Vec3& end, float duration);
TweenHandle TweenLocalEulerAngles(Transform& transform, const Vec3& end, float duration);
// Through `points`, starting at the present world position; Catmull-Rom.
// With speedBased the `durationOrSpeed` is a speed and duration = length / speed.
TweenHandle TweenPath(Transform& transform, std::vector<Vec3> points, float durationOrSpeed,
                      int resolution = 10, bool speedBased = false);

TweenHandle TweenFloat(ObjectId target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration);
TweenHandle TweenVec2(ObjectId target, std::function<Vec2()> get, std::function<void(const Vec2&)> set,
                      const Vec2& end, float duration);
TweenHandle TweenVec3(ObjectId target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                      const Vec3& end, float duration);
TweenHandle TweenColor(ObjectId target, std::function<Color()> get, std::function<void(const Color&)> set,
                       const Color& end, float duration);
// Changes only the alpha of a colour.
TweenHandle TweenAlpha(ObjectId target, std::function<Color()> get, std::function<void(const Color&)> set,
                       float endAlpha, float duration);

TweenHandle NewTweenSequence(ObjectId target = {});

// Killed tweens leave their values where they are; with complete they jump
// to their end first. Returns how many were killed.
int KillTweens(ObjectId target, bool complete = false);
int KillTweens(const Transform& transform, bool complete = false);
int KillAllTweens();
bool IsTweening(ObjectId target);

}  // namespace qv
