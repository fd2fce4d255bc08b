/*
 * Owns the running tweens and advances them from Update, while handles carry just an id that is
 * looked up on each use. Ending a tween only marks it killed; Compact erases it once updating_ is
 * back to 0, because callbacks can add, take or kill tweens in the middle of a walk. Adding a
 * child to a sequence moves its ownership out of tweens_, after which its old handle reads empty
 * and only the sequence drives it.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace qv {

// The manager pointer is not owned, so the manager must outlive any handle that is still used.
Tween* TweenHandle::Get() const { return manager_ ? manager_->Find(id_) : nullptr; }

// On an ended tween this and the other setters change nothing, yet still return the handle so a
// chain can go on.
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tween* t = Get()) t->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Tween* t = Get()) {
    t->loops = loops;
    t->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tween* t = Get()) t->delay = seconds;
  return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (Tween* t = Get()) t->unscaled = unscaled;
  return *this;
}
TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
  if (Tween* t = Get()) t->speedBased = speedBased;
  return *this;
}
TweenHandle& TweenHandle::SetTarget(ObjectId target) {
  if (Tween* t = Get()) t->target = target;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (Tween* t = Get()) t->onComplete = std::move(callback);
  return *this;
}

TweenSequence* TweenHandle::AsSequence() const {
  auto* sequence = dynamic_cast<TweenSequence*>(Get());
  // An empty handle passes quietly; the assertion is for a live tween of another kind.
  QV_ASSERT(sequence || !Get(), "only sequences take child tweens");
  return sequence;
}

TweenHandle& TweenHandle::Append(TweenHandle child) {
  // The sequence is checked before the child is taken; otherwise a child with nowhere to go would
  // be destroyed. Take may compact the list, but that moves only the owning pointers, so s stays
  // valid.
  if (TweenSequence* s = AsSequence()) {
    if (auto taken = manager_->Take(child.id())) s->Append(std::move(taken));
  }
  return *this;
}
TweenHandle& TweenHandle::Join(TweenHandle child) {
  if (TweenSequence* s = AsSequence()) {
    if (auto taken = manager_->Take(child.id())) s->Join(std::move(taken));
  }
  return *this;
}
TweenHandle& TweenHandle::Insert(double at, TweenHandle child) {
  if (TweenSequence* s = AsSequence()) {
    if (auto taken = manager_->Take(child.id())) s->Insert(at, std::move(taken));
  }
  return *this;
}
TweenHandle& TweenHandle::AppendInterval(double seconds) {
  if (TweenSequence* s = AsSequence()) s->AppendInterval(seconds);
  return *this;
}
TweenHandle& TweenHandle::AppendCallback(std::function<void()> callback) {
  if (TweenSequence* s = AsSequence()) s->AppendCallback(std::move(callback));
  return *this;
}
TweenHandle& TweenHandle::InsertCallback(double at, std::function<void()> callback) {
  if (TweenSequence* s = AsSequence()) s->InsertCallback(at, std::move(callback));
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (manager_) manager_->Kill(id_, complete);
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
  // Ids count up from 1, which leaves 0 for the empty handle.
  tween->id = nextId_++;
  const std::uint32_t id = tween->id;
  tweens_.push_back(std::move(tween));
  return {this, id};
}

TweenHandle TweenManager::NewSequence(ObjectId target) {
  auto sequence = std::make_unique<TweenSequence>();
  sequence->target = target;
  sequence->ease = Ease::Linear;
  return Add(std::move(sequence));
}

Tween* TweenManager::Find(std::uint32_t id) const {
  if (id == 0) return nullptr;
  for (const auto& t : tweens_) {
    // Killed tweens may still sit in the list, so they are filtered here and handles read empty at
    // once.
    if (t && t->id == id && !t->killed) return t.get();
  }
  return nullptr;
}

std::unique_ptr<Tween> TweenManager::Take(std::uint32_t id) {
  for (auto& t : tweens_) {
    if (t && t->id == id && !t->killed) {
      // Leaves a null slot, which the walks skip until Compact removes it. Compact invalidates t,
      // so the loop must end here.
      auto taken = std::move(t);
      if (updating_ == 0) Compact();
      return taken;
    }
  }
  return nullptr;
}

void TweenManager::Update(float scaledDelta, float realDelta) {
  ++updating_;
  // Tweens created by callbacks during this walk start on the next update.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Holds the tween itself, not its slot: a callback that adds a tween may reallocate the
    // vector, but the tween stays where it is.
    Tween* tween = tweens_[i].get();
    if (!tween || tween->killed) continue;
    if (!tween->target.IsNull() && !ObjectRegistry::Resolve(tween->target)) {
      tween->killed = true;  // its target is gone
      continue;
    }
    // The clock also runs through the delay, so no time is lost: with a delay of 1 and a clock of
    // 1.2, the tween starts at 0.2.
    tween->clock += tween->unscaled ? realDelta : scaledDelta;
    const double t = tween->clock - tween->delay;
    if (t < 0) continue;
    if (tween->GotoTime(t)) Complete(*tween);
  }
  --updating_;
  if (updating_ == 0) Compact();
}

void TweenManager::Complete(Tween& tween) {
  tween.completed = true;
  // Marked before the callback runs, so code called from there already sees the tween as ended and
  // cannot complete it again.
  tween.killed = true;
  if (tween.onComplete) {
    auto callback = std::move(tween.onComplete);
    callback();
  }
}

// Runs no completion callbacks, and counts a sequence as one because its children are not in the
// list.
int TweenManager::KillAll() {
  int killed = 0;
  for (auto& t : tweens_) {
    if (t && !t->killed) {
      t->killed = true;
      ++killed;
    }
  }
  if (updating_ == 0) Compact();
  return killed;
}

int TweenManager::Kill(ObjectId target, bool complete) {
  int killed = 0;
  // Also keeps the nested Kill from compacting the list under this loop. The size is read anew on
  // each pass, so tweens a callback adds for the same target are killed too.
  ++updating_;  // completion callbacks may create or kill tweens
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    if (t && !t->killed && t->target == target) {
      Kill(t->id, complete);
      ++killed;
    }
  }
  --updating_;
  if (updating_ == 0) Compact();
  return killed;
}

void TweenManager::Kill(std::uint32_t id, bool complete) {
  Tween* tween = Find(id);
  if (!tween) return;
  // Keeps the tween alive while its callback runs, since it is still used afterwards.
  ++updating_;
  // An endless tween has no end to jump to, so it just stops where it is, without a callback.
  if (complete && tween->loops >= 0) {
    tween->GotoTime(tween->TotalDuration());
    Complete(*tween);
  }
  tween->killed = true;
  --updating_;
  if (updating_ == 0) Compact();
}

bool TweenManager::IsTweening(ObjectId target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return t && !t->killed && t->target == target; });
}

std::size_t TweenManager::Count() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->killed; }));
}

// Destroys the tweens, so it may run only when no walk is in progress; pointers from Find to
// erased tweens dangle afterwards.
void TweenManager::Compact() {
  std::erase_if(tweens_, [](const auto& t) { return !t || t->killed; });
}

}  // namespace qv
