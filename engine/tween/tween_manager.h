#pragma once
// Runs every live tween once per frame (scaled ones by the scaled delta,
// unscaled by the real delta). Owned by the engine; callers hold TweenHandles,
// which read empty once their tween completes or is killed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace qv {

class TweenManager;

// A weak, fluent reference to a tween. Setters apply at once; they only take
// effect as configuration if made before the tween's first update.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* manager, std::uint32_t id) : manager_(manager), id_(id) {}

  Tween* Get() const;
  bool IsActive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  std::uint32_t id() const { return id_; }

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetDelay(float seconds);
  // Runs on real time, unaffected by the time scale.
  TweenHandle& SetUnscaled(bool unscaled = true);
  // The duration passed at creation is a speed (units per second).
  TweenHandle& SetSpeedBased(bool speedBased = true);
  TweenHandle& SetTarget(ObjectId target);
  TweenHandle& OnComplete(std::function<void()> callback);

  // Sequences only: move `child` (a tween just created) into this sequence.
  TweenHandle& Append(TweenHandle child);
  TweenHandle& Join(TweenHandle child);
  TweenHandle& Insert(double at, TweenHandle child);
  TweenHandle& AppendInterval(double seconds);
  TweenHandle& AppendCallback(std::function<void()> callback);
  TweenHandle& InsertCallback(double at, std::function<void()> callback);

  // Stops the tween; with complete it first jumps to its end (and calls back).
  void Kill(bool complete = false);

 private:
  TweenSequence* AsSequence() const;
  TweenManager* manager_ = nullptr;
  std::uint32_t id_ = 0;
};

class TweenManager {
 public:
  TweenHandle Add(std::unique_ptr<Tween> tween);
  TweenHandle NewSequence(ObjectId target = {});
  Tween* Find(std::uint32_t id) const;
  // Removes a tween from the manager's own update (to join a sequence).
  std::unique_ptr<Tween> Take(std::uint32_t id);

  void Update(float scaledDelta, float realDelta);

  // Killed tweens leave their values where they are. Returns how many.
  int KillAll();
  int Kill(ObjectId target, bool complete = false);
  void Kill(std::uint32_t id, bool complete);
  bool IsTweening(ObjectId target) const;
  std::size_t Count() const;

 private:
  void Complete(Tween& tween);
  void Compact();
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::uint32_t nextId_ = 1;
  int updating_ = 0;
};

}  // namespace qv
