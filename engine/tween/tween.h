#pragma once
// Tweens: each drives one value from where it is when the tween starts to an
// end value over a duration, with an easing. Owned by the engine's tween
// manager; callers keep a TweenHandle, which reads empty once the tween ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object_registry.h"
#include "engine/tween/easing.h"

namespace qv {

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  virtual ~Tween() = default;

  // Configuration, set before the first update.
  ObjectId target;  // kill-by-target finds it; it stops when the target dies
  bool unscaled = false;
  float duration = 0;
  float delay = 0;
  bool speedBased = false;  // duration holds a speed until the tween starts
  Ease ease = defaultEase;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;

  // Places the tween at `t` seconds after its delay; starts it on first use.
  // Returns true once every loop is done.
  virtual bool GotoTime(double t);
  // Length of everything, loops included (infinite: a negative number).
  double TotalDuration() const;

  std::uint32_t id = 0;
  double clock = 0;  // seconds since creation, including the delay
  bool killed = false;
  bool completed = false;
  bool attachedToSequence = false;

 protected:
  // Takes the start value; speed-based tweens turn their speed into a duration.
  virtual void Begin() {}
  virtual void Apply(float eased) = 0;
  // Shows the state at `local` seconds into one loop; `fraction` = local / duration.
  virtual void PlaceAt(double local, float fraction);
  virtual float SpeedBasedLength() const { return 0; }
  bool begun_ = false;
};

// A tween of any value type through a getter and a setter.
template <class V, class Mix>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<V()> get, std::function<void(const V&)> set, V end, Mix mix)
      : get_(std::move(get)), set_(std::move(set)), end_(end), mix_(mix) {}

 protected:
  void Begin() override { start_ = get_(); }
  void Apply(float eased) override { set_(mix_(start_, end_, eased)); }

 private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V start_{};
  V end_;
  Mix mix_;
};

// Runs child tweens on one timeline: appended one after another, joined to
// start with the one before, or inserted at a time; plus intervals and callbacks.
class TweenSequence : public Tween {
 public:
  void Append(std::unique_ptr<Tween> tween);
  void Join(std::unique_ptr<Tween> tween);
  void Insert(double at, std::unique_ptr<Tween> tween);
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> callback);
  void InsertCallback(double at, std::function<void()> callback);
  const std::vector<std::unique_ptr<Tween>>& children() const { return children_; }

 protected:
  void Apply(float) override {}
  void PlaceAt(double local, float fraction) override;

 private:
  void Place(double at, std::unique_ptr<Tween> tween);
  struct Callback {
    double at;
    std::function<void()> call;
  };
  std::vector<std::unique_ptr<Tween>> children_;
  std::vector<double> offsets_;
  std::vector<Callback> callbacks_;
  double end_ = 0;          // where the next Append goes
  double lastStart_ = 0;    // where the latest placed child started
  double lastLocal_ = -1;   // local time of the previous placement, for callbacks
};

}  // namespace qv
