/*
 * Builds tweens for transforms and for caller-supplied getter and setter pairs, and hands them to
 * the current engine's tween manager. Simple values go through Start, which packs a getter, a
 * setter, an end value and a blend into a ValueTween. Added turns and paths have Tween subclasses
 * of their own, which read the transform in Begin and write it in Apply. Target, duration and
 * speed mode are set before Add takes ownership of the tween. The kill and query functions pass
 * straight on to the same manager.
 */
#include "engine/tween/tweens.h"

#include "engine/core/engine.h"
#include "engine/tween/path.h"

namespace qv {
namespace {

TweenManager& Manager() { return Engine::Current().tweens(); }

// Callers name V themselves, because a lambda cannot be deduced as a std::function; Mix is deduced
// from the last argument, which fixes the blend at compile time.
template <class V, class Mix>
TweenHandle Start(ObjectId target, std::function<V()> get, std::function<void(const V&)> set, V end,
                  float duration, Mix mix) {
  auto tween = std::make_unique<ValueTween<V, Mix>>(std::move(get), std::move(set), end, mix);
  tween->target = target;
  tween->duration = duration;
  return Manager().Add(std::move(tween));
}

struct Linear {
  template <class V>
  V operator()(const V& a, const V& b, float t) const {
    // Progress is not clamped here: from 2 to 10, t = 0.25 gives 4 and t = 1.1 gives 10.8, past
    // the end.
    return a + (b - a) * t;
  }
};
struct ColorMix {
  Color operator()(const Color& a, const Color& b, float t) const { return Lerp(a, b, t); }
};
// Spherical interpolation keeps the result a unit rotation, which a blend of the four components
// would not.
struct Shortest {
  Quat operator()(const Quat& a, const Quat& b, float t) const { return Slerp(a, b, t); }
};

// Rotation by an added Euler turn: the angle grows with the eased progress, so
// a turn of 720° really goes round twice.
class RotateByTween : public Tween {
 public:
  RotateByTween(Transform& transform, Vec3 turn, RotateSpace space)
      : transform_(&transform), turn_(turn), space_(space) {}

 protected:
  // Read here and not in the constructor, so the turn starts from the rotation the object has when
  // the tween begins.
  void Begin() override { start_ = transform_->rotation(); }
  void Apply(float eased) override {
    // The turn so far is rebuilt from zero at each step, so rounding does not pile up: for a 720°
    // turn, eased 0.25 gives 180° from the start.
    const Quat delta = EulerRotation(turn_ * eased);
    // The order of the product picks the axes: delta on the left turns about world axes, on the
    // right about the object's own.
    transform_->SetRotation(space_ == RotateSpace::World ? delta * start_ : start_ * delta);
  }

 private:
  Transform* transform_;  // the tween dies with its target, so this stays valid
  Vec3 turn_;
  RotateSpace space_;
  Quat start_{1, 0, 0, 0};
};

class PathTween : public Tween {
 public:
  PathTween(Transform& transform, std::vector<Vec3> points, int resolution)
      : transform_(&transform), waypoints_(std::move(points)), resolution_(resolution) {}

 protected:
  void Begin() override {
    std::vector<Vec3> points;
    points.reserve(waypoints_.size() + 1);
    // The present position becomes the first point, so the move starts without a jump; three
    // waypoints make a path of four points.
    points.push_back(transform_->position());
    // Copied rather than moved, so waypoints_ stays whole if Begin runs again.
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_ = CatmullRomPath(std::move(points), resolution_);
  }
  void Apply(float eased) override { transform_->SetPosition(path_.At(eased)); }
  // Measures the path that Begin builds, so it must be asked for after Begin. A length of 12 at
  // speed 3 makes a duration of 4.
  float SpeedBasedLength() const override { return path_.Length(); }

 private:
  Transform* transform_;
  std::vector<Vec3> waypoints_;
  int resolution_;
  CatmullRomPath path_;
};

}  // namespace

TweenHandle TweenPosition(Transform& t, const Vec3& end, float duration) {
  // The lambdas refer to the Transform itself, not to this function's parameter, so they work
  // after the return for as long as the transform lives. Registering under its object's id ties
  // the tween to that lifetime.
  return Start<Vec3>(t.gameObject().Id(), [&t] { return t.position(); }, [&t](const Vec3& v) { t.SetPosition(v); },
                     end, duration, Linear{});
}

TweenHandle TweenLocalPosition(Transform& t, const Vec3& end, float duration) {
  return Start<Vec3>(t.gameObject().Id(), [&t] { return t.localPosition(); },
                     [&t](const Vec3& v) { t.SetLocalPosition(v); }, end, duration, Linear{});
}

TweenHandle TweenLocalScale(Transform& t, const Vec3& end, float duration) {
  return Start<Vec3>(t.gameObject().Id(), [&t] { return t.localScale(); },
                     [&t](const Vec3& v) { t.SetLocalScale(v); }, end, duration, Linear{});
}

TweenHandle TweenRotation(Transform& t, const Quat& end, float duration) {
  return Start<Quat>(t.gameObject().Id(), [&t] { return t.rotation(); }, [&t](const Quat& q) { t.SetRotation(q); },
                     end, duration, Shortest{});
}

TweenHandle TweenLocalRotation(Transform& t, const Quat& end, float duration) {
  return Start<Quat>(t.gameObject().Id(), [&t] { return t.localRotation(); },
                     [&t](const Quat& q) { t.SetLocalRotation(q); }, end, duration, Shortest{});
}

TweenHandle TweenRotateBy(Transform& t, const Vec3& eulerDegrees, float duration, RotateSpace space) {
  // Skips Start because there is no end value to blend towards: as a quaternion, a full turn would
  // equal no turn.
  auto tween = std::make_unique<RotateByTween>(t, eulerDegrees, space);
  tween->target = t.gameObject().Id();
  tween->duration = duration;
  return Manager().Add(std::move(tween));
}

TweenHandle TweenEulerAngles(Transform& t, const Vec3& end, float duration) {
  // Angles do not wrap: from 350 to 10 the halfway value is 180, so the object turns back by 340°
  // and not on by 20°.
  return Start<Vec3>(t.gameObject().Id(), [&t] { return t.eulerAngles(); },
                     [&t](const Vec3& v) { t.SetEulerAngles(v); }, end, duration, Linear{});
}

TweenHandle TweenLocalEulerAngles(Transform& t, const Vec3& end, float duration) {
  return Start<Vec3>(t.gameObject().Id(), [&t] { return t.localEulerAngles(); },
                     [&t](const Vec3& v) { t.SetLocalEulerAngles(v); }, end, duration, Linear{});
}

TweenHandle TweenPath(Transform& t, std::vector<Vec3> points, float durationOrSpeed, int resolution, bool speedBased) {
  auto tween = std::make_unique<PathTween>(t, std::move(points), resolution);
  tween->target = t.gameObject().Id();
  // Holds a speed instead when speedBased is set; the flag below tells the two apart.
  tween->duration = durationOrSpeed;
  tween->speedBased = speedBased;
  return Manager().Add(std::move(tween));
}

TweenHandle TweenFloat(ObjectId target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
  // Wraps the by-value setter in the const reference form that Start takes.
  return Start<float>(target, std::move(get), [set = std::move(set)](const float& v) { set(v); }, end, duration,
                      Linear{});
}

TweenHandle TweenVec2(ObjectId target, std::function<Vec2()> get, std::function<void(const Vec2&)> set,
                      const Vec2& end, float duration) {
  return Start<Vec2>(target, std::move(get), std::move(set), end, duration, Linear{});
}

TweenHandle TweenVec3(ObjectId target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                      const Vec3& end, float duration) {
  return Start<Vec3>(target, std::move(get), std::move(set), end, duration, Linear{});
}

TweenHandle TweenColor(ObjectId target, std::function<Color()> get, std::function<void(const Color&)> set,
                       const Color& end, float duration) {
  return Start<Color>(target, std::move(get), std::move(set), end, duration, ColorMix{});
}

TweenHandle TweenAlpha(ObjectId target, std::function<Color()> get, std::function<void(const Color&)> set,
                       float endAlpha, float duration) {
  // Only the alpha moves; the colour is read afresh at every step.
  auto getAlpha = [get] { return get().a; };
  // From alpha 1 to 0, progress 0.25 writes 0.75 into the colour that get returns at that moment,
  // so red, green and blue changed by other code are kept.
  auto setAlpha = [get, set](float a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return TweenFloat(target, getAlpha, setAlpha, endAlpha, duration);
}

TweenHandle NewTweenSequence(ObjectId target) { return Manager().NewSequence(target); }

int KillTweens(ObjectId target, bool complete) { return Manager().Kill(target, complete); }
// Reaches everything registered under the object's id, including value tweens started with that
// id, not just those that move this transform.
int KillTweens(const Transform& transform, bool complete) {
  return Manager().Kill(transform.gameObject().Id(), complete);
}
int KillAllTweens() { return Manager().KillAll(); }
bool IsTweening(ObjectId target) { return Manager().IsTweening(target); }

}  // namespace qv
